#!/usr/bin/env python3
"""Start-up and footprint of the game in a real window: the time from exec to the first frame
shown, the CPU the process takes per second of play and its resident memory, in the title scene
and in a level. Run it by hand under Xvfb (it starts one when DISPLAY is unset):

    bench/startup.py [--runs N] [--binary [LABEL=]PATH ...] [--env NAME=VALUE ...]
                     [--arg=GAME_OPTION ...] [--fullscreen] [--frame-times] [--scenes title,level]

Several --binary options are measured side by side, their runs interleaved, so that the load of
the machine falls on each alike (for a before and after: build the older commit elsewhere).

The first frame counts as shown when its trace line is written: the game writes it right after
the frame was presented. CPU and memory are read from /proc while the scene runs.

--fullscreen plays full screen (on a 1920 x 1080 display when the script starts its own Xvfb);
--arg passes an option to the game (--arg=--no-smooth); --frame-times logs every picture the
window shows and reports the intervals between them while the scene is measured."""
import argparse, os, shutil, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def frames_written(trace):
    try:
        with open(trace, 'rb') as f:
            return f.read().count(b'\n')
    except FileNotFoundError:
        return 0


def wait_for_frame(trace, n, timeout=30.0):
    end = time.monotonic() + timeout
    while frames_written(trace) < n:
        if time.monotonic() > end:
            raise RuntimeError(f'no frame {n} within {timeout} s')
        time.sleep(0.0005)
    return time.monotonic()


def cpu_seconds(pid):
    with open(f'/proc/{pid}/stat') as f:
        fields = f.read().rsplit(')', 1)[1].split()
    ticks = os.sysconf('SC_CLK_TCK')
    return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime


def resident_mb(pid):
    with open(f'/proc/{pid}/status') as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1]) / 1024
    return 0.0


def frame_times(log, first_frame, last_frame):
    """The intervals in ms between the pictures shown from first_frame to last_frame."""
    times = []
    with open(log) as f:
        for line in f:
            ms, frame = line.split()[:2]
            if first_frame <= int(frame) <= last_frame:
                times.append(float(ms))
    return [b - a for a, b in zip(times, times[1:])]


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))] if ordered else float('nan')


def one_run(binary, env, level, game_args=(), fullscreen=False, log_frames=False):
    home = tempfile.mkdtemp(prefix='trivok_bench_')
    for song in ('intro', 'credits', 'gameover', 'bg'):
        shutil.copy(os.path.join(ROOT, 'data', 'songs', song + '.mid'), home)
    trace = os.path.join(home, 't.jsonl')
    log = os.path.join(home, 'pictures.log')
    extra = list(game_args) + (['--present-log', log] if log_frames else [])
    if fullscreen:
        with open(os.path.join(home, 'lumo.ini'), 'w') as f:
            f.write('[Main]\r\nVollbild=1\r\n')
    args = [binary, *extra, '--home', home, '--trace', trace, '--frames', '400']
    if level:
        # A level from the first frame: a recording that starts a new game at once.
        script = os.path.join(home, 'new-game.txt')
        with open(script, 'w') as f:
            f.write('seed 1\nsetting [Main] Musik="1"\n' + ('setting [Main] Vollbild="1"\n' if fullscreen else '') +
                    '1 press F2\n2 release F2\n401 close\n')
        args = [binary, *extra, '--home', home, '--trace', trace, '--replay', script]
    t0 = time.monotonic()
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        first = wait_for_frame(trace, 1) - t0
        # Measure after the start has settled (the level announcement and pause are behind).
        wait_for_frame(trace, 80)
        c0, w0 = cpu_seconds(proc.pid), time.monotonic()
        wait_for_frame(trace, 180)
        c1, w1 = cpu_seconds(proc.pid), time.monotonic()
        rss = resident_mb(proc.pid)
    finally:
        proc.terminate()
        proc.wait()
        intervals = frame_times(log, 81, 180) if log_frames and os.path.exists(log) else []
        shutil.rmtree(home, ignore_errors=True)
    return first * 1000, 100 * (c1 - c0) / (w1 - w0), rss, intervals


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--runs', type=int, default=5)
    ap.add_argument('--binary', action='append', default=[])
    ap.add_argument('--env', action='append', default=[])
    ap.add_argument('--arg', action='append', default=[], help='an option for the game, as --arg=--no-smooth')
    ap.add_argument('--fullscreen', action='store_true')
    ap.add_argument('--frame-times', action='store_true')
    ap.add_argument('--scenes', default='title,level')
    a = ap.parse_args()
    binaries = []
    for b in a.binary or [os.path.join(ROOT, 'build', 'bin', 'trivok')]:
        label, _, path = b.rpartition('=')
        binaries.append((label or path, path))
    env = dict(os.environ)
    env.setdefault('SDL_AUDIODRIVER', 'dummy')
    for kv in a.env:
        k, v = kv.split('=', 1)
        env[k] = v
    xvfb = None
    if 'DISPLAY' not in env:
        env['DISPLAY'] = ':93'
        screen = '1920x1080x24' if a.fullscreen else '1024x768x24'
        xvfb = subprocess.Popen(['Xvfb', ':93', '-screen', '0', screen], stderr=subprocess.DEVNULL)
        time.sleep(1)
    try:
        scenes = [s for s in a.scenes.split(',') if s in ('title', 'level')]
        for scene in scenes:
            level = scene == 'level'
            results = {label: [] for label, _ in binaries}
            for _ in range(a.runs):
                for label, path in binaries:
                    results[label].append(one_run(path, env, level, a.arg, a.fullscreen, a.frame_times))
            for label, runs in results.items():
                first, cpu, rss = (statistics.median(r[i] for r in runs) for i in range(3))
                print(f'{label:10s} {scene:6s} first frame {first:6.0f} ms   CPU {cpu:5.1f} % of a core'
                      f'   resident {rss:6.1f} MB   (median of {a.runs})', flush=True)
                intervals = [t for r in runs for t in r[3]]
                if a.frame_times and intervals:
                    print(f'{"":10s} {scene:6s} {len(intervals)} intervals between pictures: median '
                          f'{statistics.median(intervals):5.2f} ms, 1st percentile {percentile(intervals, 1):5.2f} ms, '
                          f'99th percentile {percentile(intervals, 99):5.2f} ms, longest {max(intervals):5.2f} ms', flush=True)
            load = os.getloadavg()
            print(f'           load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}', flush=True)
    finally:
        if xvfb:
            xvfb.terminate()


if __name__ == '__main__':
    sys.exit(main())
