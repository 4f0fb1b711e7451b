// SDL2 front end.
#include "game/platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <vector>

#include "game/platform/SdlKeys.h"
#include "game/platform/SdlMusic.h"
#include "game/platform/SdlPicture.h"
#include "shared/FileAccess.h"
#include "shared/FramePacing.h"
#include "shared/Font.h"
#include "shared/Picture.h"
#include "shared/Resources.h"
#include "shared/Surface.h"
#include "shared/Text.h"

extern char** environ;

namespace trivok {
namespace {

// The tick count starts where the headless clock starts, so no time the game keeps is ever 0.
constexpr std::uint32_t kTickBase = 1000000;
constexpr std::uint32_t kFrameMs = 50;
// Debian's timgm6mb-soundfont package.
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Whether a file starts as a standard MIDI file does: the "MThd" chunk of 6 bytes, then a track.
// FluidSynth takes any file as a song and finds out only while playing it, again and again when
// the song loops.
bool looksLikeMidi(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 18> head{};
    if (!in.read(head.data(), head.size())) return false;
    const std::string_view h(head.data(), head.size());
    return h.substr(0, 8) == std::string_view("MThd\0\0\0\6", 8) && h.substr(14, 4) == "MTrk";
}

// Whether the machine has a graphics device OpenGL could run on: a render node of the kernel's
// DRM, or NVIDIA's own driver. Without one, OpenGL is Mesa's emulation on the CPU.
bool graphicsDeviceThere() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// Whether an accelerated renderer is really drawn by the CPU: Mesa's llvmpipe, softpipe or swrast
// behind OpenGL, or SDL's own software renderer.
bool emulatedOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::string_view(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string_view glRenderer(reinterpret_cast<const char*>(name));
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(cpu) != std::string_view::npos) return true;
    return false;
}

// The cheapest renderer that draws the frame: the accelerated one where a graphics card backs it,
// otherwise SDL's software renderer, which copies one 800 x 600 picture a frame for a fraction of
// what OpenGL emulated on the CPU costs (its threads alone took most of a core's tenth). A
// renderer the user names in SDL_RENDER_DRIVER always wins.
SDL_Renderer* createRenderer(SDL_Window* window) {
    if (const char* chosen = SDL_getenv("SDL_RENDER_DRIVER"); chosen && *chosen) return SDL_CreateRenderer(window, -1, 0);
    if (graphicsDeviceThere()) {
        SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (accelerated && !emulatedOnTheCpu(accelerated)) return accelerated;
        if (accelerated) SDL_DestroyRenderer(accelerated);
    }
    // The software renderer draws into the window's own framebuffer (shared memory with the X
    // server); left to itself, SDL would first start OpenGL once more to see whether a texture
    // could stand in for that framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The soundfont for the songs: the first that exists of those the user names in SDL_SOUNDFONTS
// (separated by ";", as SDL_mixer takes them), otherwise Debian's TimGM6mb, which loads in a tenth
// of the time the large default takes.
std::optional<std::string> soundFont() {
    const char* named = SDL_getenv("SDL_SOUNDFONTS");
    const std::string_view list = named ? named : kSoundFont;
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t to = std::min(list.find(';', from), list.size());
        if (to > from && fileExists(std::string(list.substr(from, to - from)))) return std::string(list.substr(from, to - from));
        from = to + 1;
    }
    return std::nullopt;
}

// The game's own icon for window lists and task bars: the 64-pixel one of its menu entry.
void setWindowIcon(SDL_Window* window) {
    const ResourceData* r = findResource("icons/trivok-64.png");
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!r || !decodePngRgba(r->data, r->size, width, height, rgba)) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Runs a program with an argument vector (never through a shell) and returns its exit status and
// what it printed; -1 when it could not be started. `whileWaiting` runs every frame's time until
// the program ends, so that the game's window is repainted under a dialog.
int runProgram(const std::vector<std::string>& argv, std::string& output, const std::function<void()>& whileWaiting) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return -1;
    }
    std::array<char, 4096> buf;
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(kFrameMs));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            whileWaiting();
            continue;
        }
        const ssize_t n = read(pipeFds[0], buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buf.data(), static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

SdlPlatform::SdlPlatform(const std::string& programFolder) : SdlPlatform(GameFolders::programFolder(programFolder)) {}

SdlPlatform::SdlPlatform(GameFolders folders) : folders_(std::move(folders)) {
    // The game's font is looked up while SDL opens the window, not when the first text is drawn.
    fontLookup_ = std::thread([] { FontLibrary::fontFile(TextStyle{}.fontName); });
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    videoReady_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
    // Without a display SDL falls back to drivers that show nothing; unless the user asked for
    // one of them, that is no display at all.
    const char* driver = videoReady_ ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(requested && SDL_strcasecmp(requested, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoReady_ = false;
    }
    if (videoReady_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // A player's own mappings for pads SDL does not know, beside his settings.
        if (const std::optional<std::string> mappings = readPadMappings(folders_.settings, std::cerr))
            SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(mappings->data(), static_cast<int>(mappings->size())), 1);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) takeController(i);
    }
}

SdlPlatform::~SdlPlatform() {
    if (fontLookup_.joinable()) fontLookup_.join();
    // The synthesizer leaves the mixer's stream before the device closes.
    songs_.reset();
    if (audioOpen_) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : waves_)
        if (chunk) Mix_FreeChunk(chunk);
    if (audioOpen_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    for (_SDL_GameController* pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
    picture_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::uint32_t SdlPlatform::tickCount() { return recorder_ ? virtualTick_ : kTickBase + SDL_GetTicks(); }

void SdlPlatform::sleep(std::uint32_t ms) {
    SDL_Delay(ms);
    virtualTick_ += ms;
}

bool SdlPlatform::keyHeld(KeyCode key) {
    switch (key) {
        case vk::Shift: return held_.count(vk::LShift) || held_.count(vk::RShift);
        case vk::Control: return held_.count(vk::LControl) || held_.count(vk::RControl);
        case vk::Menu: return held_.count(vk::LMenu) || held_.count(vk::RMenu);
        default: return held_.count(key) != 0;
    }
}

void SdlPlatform::keyReleased(KeyCode key) {
    // A key that went down in a dialog of the game's own was never the game's: nor is its release.
    if (held_.erase(key) && recorder_) recorder_->keyUp(key);
}

ShiftState SdlPlatform::shiftState() const {
    SDL_Keymod m = SDL_GetModState();
    return {(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0, (m & KMOD_ALT) != 0};
}

void SdlPlatform::takeController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (padPlace(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;  // taken already
    // The first free place: player 1's pad first, so that a pad plugged in again after player 1's
    // was pulled steers player 1 again. What a pad holds while it is plugged in counts from its
    // next move.
    for (_SDL_GameController*& pad : pads_)
        if (!pad) {
            pad = SDL_GameControllerOpen(deviceIndex);
            return;
        }
}

void SdlPlatform::letGoController(int instanceId) {
    const int place = padPlace(instanceId);
    if (place < 0) return;
    SDL_GameControllerClose(pads_[static_cast<std::size_t>(place)]);
    pads_[static_cast<std::size_t>(place)] = nullptr;
    // A pad pulled out holds nothing any more, in the recording too.
    PadInput& pad = padInput_[static_cast<std::size_t>(place)];
    std::vector<PadButton> pushed;
    for (int b = 0; b <= static_cast<int>(PadButton::Right); ++b)
        if (pad.held(static_cast<PadButton>(b))) padButton(place, static_cast<PadButton>(b), false, nullptr, pushed);
    unsigned none = 0;
    if (pad.moveStick(0, 0, none) && recorder_) recorder_->padStick(place, 0, 0);
    for (PadButton d : {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right}) padRepeat_.released(place, d);
}

int SdlPlatform::padPlace(int instanceId) const {
    for (std::size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i] && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) == instanceId) return static_cast<int>(i);
    return -1;
}

void SdlPlatform::padButton(int place, PadButton button, bool down, WindowEvents* window, std::vector<PadButton>& pushed) {
    PadInput& pad = padInput_[static_cast<std::size_t>(place)];
    pad.setButton(static_cast<int>(button), down);
    if (recorder_ && (window || !down)) recorder_->padButton(place, button, down);
    if (!down) {
        if (isDirection(button) && !pad.holds(button)) padRepeat_.released(place, button);
        return;
    }
    lastInputFromPad_ = true;
    pushed.push_back(button);
    if (isDirection(button)) padRepeat_.pushed(place, button, clockMs());
    if (!window) return;
    guarded(*window, [&] { window->FormPadButtonDown(button); });
}

std::vector<PadButton> SdlPlatform::takePadEvent(const SDL_Event& e, WindowEvents* window) {
    std::vector<PadButton> pushed;
    if (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) {
        const int place = padPlace(e.cbutton.which);
        // The extra buttons some pads have (paddles, a share button) steer nothing.
        if (place < 0 || e.cbutton.button > static_cast<int>(PadButton::Right)) return pushed;
        padButton(place, static_cast<PadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN, window, pushed);
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
        const int place = padPlace(e.caxis.which);
        const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        if (place < 0 || (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)) return pushed;
        PadInput& pad = padInput_[static_cast<std::size_t>(place)];
        const int x = horizontal ? e.caxis.value : pad.stickX(), y = horizontal ? pad.stickY() : e.caxis.value;
        unsigned directions = 0;
        // Only a move the game sees is recorded: the stick's small moves would fill the recording.
        if (pad.moveStick(x, y, directions) && recorder_ && window) recorder_->padStick(place, x, y);
        for (int d = 0; d < 4; ++d) {
            const PadButton direction = directionOfBit(d);
            if (!pad.holds(direction)) padRepeat_.released(place, direction);
            if (!((directions >> d) & 1u)) continue;
            lastInputFromPad_ = true;
            pushed.push_back(direction);
            padRepeat_.pushed(place, direction, clockMs());
            if (!window) continue;
            guarded(*window, [&] { window->FormPadButtonDown(direction); });
        }
    }
    return pushed;
}

void SdlPlatform::repeatPadDirection(WindowEvents& window) {
    const std::optional<PadRepeat::Due> due = padRepeat_.due(clockMs());
    if (!due) return;
    // A replay repeats a held button when it is pressed again; a direction the stick holds is
    // recorded as the cross's button pushed for a moment.
    if (recorder_) {
        const bool onCross = padInput_[static_cast<std::size_t>(due->pad)].held(due->direction);
        recorder_->padButton(due->pad, due->direction, true);
        if (!onCross) recorder_->padButton(due->pad, due->direction, false);
    }
    guarded(window, [&] { window.FormPadButtonDown(due->direction); });
}

bool SdlPlatform::initDisplay(bool fullScreen) {
    if (!videoReady_) return false;
    if (!window_) {
        // The player's own size where he resized the window before (as far as the desktop has
        // room), else the zoom.
        SDL_Rect usable{};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        int width = 0, height = 0, zoom = 0;
        if (savedSize_ && !zoomFixed_) {
            width = known ? std::min(savedSize_->first, usable.w) : savedSize_->first;
            height = known ? std::min(savedSize_->second, usable.h) : savedSize_->second;
        } else {
            if (!zoomChosen_ && known) zoom_ = firstStartZoom(usable.h);
            zoom = fittingZoom(0, 0);
            width = Surface::kWidth * zoom;
            height = Surface::kHeight * zoom;
        }
        const int x = position_ ? position_->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        const int y = position_ ? position_->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        window_ = SDL_CreateWindow("Trivok", x, y, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window_) return false;
        setWindowIcon(window_);
        openedSize_ = {width, height};
        SDL_SetWindowMinimumSize(window_, Surface::kWidth / 4, Surface::kHeight / 4);
        renderer_ = createRenderer(window_);
        if (!renderer_) return false;
        picture_ = std::make_unique<SdlPicture>(renderer_);
        picture_->setMode(scale_);
        SDL_ShowWindow(window_);
        // The window manager's frame is known only now: a window whose frame reaches past the
        // usable screen (the play area's bottom rows below it) takes the next smaller zoom.
        // (SDL learns it from the window's properties among the events the showing brought.)
        SDL_PumpEvents();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
            const int framed = fittingZoom(left + right, top + bottom);
            if (zoom > 0 && framed < zoom) {
                SDL_SetWindowSize(window_, Surface::kWidth * framed, Surface::kHeight * framed);
                openedSize_ = {Surface::kWidth * framed, Surface::kHeight * framed};
                if (!position_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
        }
    }
    if (fullScreen && !fullScreen_) {
        SDL_GetWindowPosition(window_, &windowX_, &windowY_);
        placementSaved_ = true;
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (!fullScreen && fullScreen_ && placementSaved_) SDL_SetWindowPosition(window_, windowX_, windowY_);
    fullScreen_ = fullScreen;
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

void SdlPlatform::finalizeDisplay() {}

void SdlPlatform::setWindowZoom(int zoom) {
    if (zoomFixed_) return;
    zoom_ = std::clamp(zoom, 1, 4);
    zoomChosen_ = true;
}

void SdlPlatform::setDisplayStyle(const DisplayStyle& style) {
    if (!scaleFixed_) scale_ = style.scale;
    if (!smoothFixed_) smooth_ = style.smooth;
    if (picture_) picture_->setMode(scale_);
}

void SdlPlatform::setWindowSize(int width, int height) { savedSize_ = {width, height}; }

int SdlPlatform::fittingZoom(int frameWidth, int frameHeight) const {
    // The largest zoom up to the one asked for whose window, with its frame, fits the desktop.
    SDL_Rect usable{};
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return zoom_;
    int zoom = zoom_;
    while (zoom > 1 && (Surface::kWidth * zoom + frameWidth > usable.w || Surface::kHeight * zoom + frameHeight > usable.h))
        --zoom;
    return zoom;
}

bool SdlPlatform::canDraw() { return window_ && renderer_ && picture_ && !minimized_; }

void SdlPlatform::present(const Surface& surface) {
    stepPicture_ = &surface;
    stepPictureNew_ = true;
    // With motion drawn between the steps, the loop shows every picture at the display's pace.
    if (showingMotion_ || !canDraw()) return;
    picture_->draw(surface);
    SDL_RenderPresent(renderer_);
    stepPictureNew_ = false;
    if (presentObserver_) presentObserver_(1.0);
}

double SdlPlatform::clockMs() {
    static const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    return static_cast<double>(SDL_GetPerformanceCounter()) / perMs;
}

void SdlPlatform::stepTaken(double dueMs) {
    if (pacer_) pacer_->stepTaken(dueMs);
}

void SdlPlatform::showPictureBetween(WindowEvents& window, double fraction) {
    const Surface* between = nullptr;
    guarded(window, [&] { between = window.pictureBetween(fraction); });
    // A scene without motion between its steps (the title, the menu) shows each step's picture
    // once: showing it again until the next would only cost time.
    if (!between && !(stepPictureNew_ && stepPicture_)) return;
    picture_->draw(between ? *between : *stepPicture_);
    if (!between) fraction = 1.0;
    stepPictureNew_ = false;
    // A renderer that waits for the display returns here at its next refresh.
    SDL_RenderPresent(renderer_);
    if (presentObserver_) presentObserver_(fraction);
}

bool SdlPlatform::waitShowingMotion(WindowEvents& window, double untilMs, SDL_Event* event) {
    if (smooth_ && !pacer_) {
        SDL_DisplayMode mode{};
        // The desktop's rate on the window's display (0 where the driver does not know it).
        const bool known = window_ && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0;
        pacer_ = std::make_unique<FramePacer>(kFrameMs, known ? mode.refresh_rate : 0);
        pacer_->stepTaken(clockMs());
    }
    showingMotion_ = smooth_ && canDraw();
    for (;;) {
        const double now = clockMs();
        if (showingMotion_ && now >= pacer_->nextPictureMs()) {
            showPictureBetween(window, pacer_->fraction(now));
            pacer_->pictureShown(now);
            continue;
        }
        const double due = showingMotion_ ? std::min(untilMs, pacer_->nextPictureMs()) : untilMs;
        // A step that is due runs first; the events waiting are taken after it, as they always were
        // (taking them first held the first frame up by the window's start-up events).
        const int wait = static_cast<int>(std::ceil(due - now));
        if (wait <= 0 && due >= untilMs) return false;
        if (wait > 0 && SDL_WaitEventTimeout(event, wait) == 1) return true;
        if (clockMs() >= untilMs) return false;
    }
}

void SdlPlatform::hideCursor() {
    if (videoReady_) SDL_ShowCursor(SDL_DISABLE);
}

bool SdlPlatform::saveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // Between the steps the window shows motion; the screenshot of a step is its own picture.
    if (showingMotion_ && stepPicture_ && canDraw()) picture_->draw(*stepPicture_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<Color> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
    for (Color& c : pixels) c &= 0xFFFFFF;
    return writePngFile(path, w, h, pixels);
}

bool SdlPlatform::openAudio() {
    if (audioOpen_) return true;
    if (audioFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        audioFailed_ = true;
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioFailed_ = true;
        return false;
    }
    // Effects overlap: a wave takes any free one of these channels.
    Mix_AllocateChannels(16);
    // The songs are General MIDI, played by one synthesizer for the whole run. Without any
    // soundfont it would play them in silence: there is no song player then.
    if (std::optional<std::string> font = soundFont()) {
        int rate = 44100, channels = 2;
        Uint16 format = AUDIO_S16SYS;
        Mix_QuerySpec(&rate, &format, &channels);
        songs_ = std::make_unique<SongPlayer>(rate, *font);
    }
    audioOpen_ = true;
    return true;
}

bool SdlPlatform::startSound() {
    if (!openAudio()) return false;
    effectsRunning_ = true;
    return true;
}

Mix_Chunk* SdlPlatform::wave(std::string_view name) {
    const std::string key = toLowerAscii(name);
    if (auto it = waves_.find(key); it != waves_.end()) return it->second;
    // Each wave is converted to the device's format when it first plays: converting all nine
    // while the window opened held the first frame up by some 30 ms.
    Mix_Chunk* chunk = nullptr;
    if (const ResourceData* r = findResource("sounds/" + key + ".wav"))
        if (SDL_RWops* rw = SDL_RWFromConstMem(r->data, static_cast<int>(r->size))) chunk = Mix_LoadWAV_RW(rw, 1);
    waves_[key] = chunk;
    return chunk;
}

void SdlPlatform::stopSound() {
    if (audioOpen_) Mix_HaltChannel(-1);
    effectsRunning_ = false;
}

void SdlPlatform::playWave(std::string_view name) {
    if (!effectsRunning_) return;
    // Effects overlap: any free channel takes the wave, and nothing waits for it. With every
    // channel busy the effect is left out.
    if (Mix_Chunk* chunk = wave(name)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlPlatform::closeMusic() {
    if (songs_) songs_->stop();
    musicPath_.clear();
}

bool SdlPlatform::openMusic(const std::string& path) {
    closeMusic();
    if (!openAudio() || !songs_ || !looksLikeMidi(path) || !songs_->ready()) return false;
    musicPath_ = path;
    return true;
}

bool SdlPlatform::playMusic(bool loop) {
    if (musicPath_.empty()) return false;
    // The synthesizer loops a song itself, without the gap a restart from the frame step would
    // leave (a song counts as ended only after its last notes have died away).
    if (!songs_->play(musicPath_, loop)) {
        closeMusic();
        return false;
    }
    return true;
}

void SdlPlatform::stopMusic() {
    if (songs_) songs_->stop();
}

bool SdlPlatform::musicStopped() { return !songs_ || songs_->stopped(); }

void SdlPlatform::repaint() {
    if (!canDraw()) return;
    SDL_PumpEvents();
    picture_->drawAgain();
    SDL_RenderPresent(renderer_);
}

std::optional<std::string> SdlPlatform::fileDialog(const FileDialogRequest& request) {
    std::vector<std::string> argv = {"zenity", "--file-selection"};
    if (request.save) argv.push_back("--save");
    if (!request.title.empty()) argv.push_back("--title=" + request.title);
    // A name ending in "/" opens the folder with no file chosen.
    if (!request.folder.empty()) argv.push_back("--filename=" + request.folder + "/");
    if (!request.pattern.empty()) argv.push_back("--file-filter=" + request.filterName + " | " + request.pattern);
    argv.push_back("--file-filter=All files | *");
    std::string output;
    int status = 0;
    {
        // zenity refuses a title that the user's locale cannot show (the dash of "Trivok – ..."
        // under LANG=C) and ends at once.
        Utf8LocaleForDialogs utf8;
        status = runProgram(argv, output, [this] { repaint(); });
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    // 0: chosen, 1: cancelled; anything else (no zenity, or one that could not open its window)
    // means the player never saw a dialog, which must not count as his cancel.
    if (status != 0 && status != 1)
        throw FileDialogUnavailable(status < 0 ? "zenity could not be started"
                                               : "zenity ended with status " + std::to_string(status));
    std::optional<std::string> chosen;
    if (status == 0 && !output.empty()) chosen = output;
    // The recording holds the answer as the dialog gave it; the extension is added on replay too.
    if (recorder_) recorder_->file(chosen);
    if (chosen) *chosen = withDefaultExtension(*chosen, request.defaultExt);
    return chosen;
}

int SdlPlatform::run(WindowEvents& window) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    guarded(window, [&] { window.FormShow(); });
    int frame = 0;
    // The first frame is drawn at once; the timer's ticks follow it.
    double nextFrame = clockMs();
    auto closeQuery = [&] {
        bool ok = true;
        guarded(window, [&] { ok = window.FormCloseQuery(); });
        return ok;
    };
    while (!terminated_) {
        if (closeRequested_) {
            closeRequested_ = false;
            if (recorder_) recorder_->close();
            if (closeQuery()) break;
        }
        SDL_Event e;
        if (waitShowingMotion(window, nextFrame, &e)) {
            handleEvent(window, e);
            continue;
        }
        const double now = clockMs();
        if (now < nextFrame) continue;
        // A late frame does not try to catch up: the game runs one step per timer tick.
        const bool late = now - nextFrame > kFrameMs;
        const double due = late ? now : nextFrame;
        nextFrame = due + kFrameMs;
        if (!active_ || minimized_) continue;
        repeatPadDirection(window);
        ++frame;
        virtualTick_ += kFrameMs;
        if (recorder_) {
            recorder_->setFrame(frame);
            recorder_->beginFrameStep();
        }
        guarded(window, [&] { window.DXTimer1Timer(); });
        stepTaken(due);
        if (recorder_) recorder_->setFrame(frame + 1);
        if (observer_) observer_(frame);
    }
    showingMotion_ = false;
    guarded(window, [&] { window.FormDestroy(); });
    return 0;
}

void SdlPlatform::handleEvent(WindowEvents& window, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active_ = false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) minimized_ = false;
            // The player's own size for the window, kept for the next start; full screen is not one.
            if (e.window.event == SDL_WINDOWEVENT_RESIZED && !fullScreen_ &&
                !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) &&
                std::pair(e.window.data1, e.window.data2) != openedSize_)
                playerSize_ = {e.window.data1, e.window.data2};
            // A window made larger shows the last picture at its new size at once.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) repaint();
            break;
        case SDL_KEYDOWN: {
            lastInputFromPad_ = false;
            KeyCode key = toKeyCode(e.key.keysym.sym);
            if (!key) break;
            held_.insert(key);
            ShiftState s = shiftState();
            // The characters the key typed come with it, before the next frame: keys that type
            // control characters type them here, others as the text SDL sends right after.
            std::string typed;
            if (key == vk::Return || key == vk::Back || key == vk::Escape || key == vk::Tab) {
                typed = std::string(1, *keyCharacter(key, false));
            } else {
                SDL_Event text;
                SDL_PumpEvents();
                if (SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) typed = typedText(text.text.text);
            }
            if (recorder_) recorder_->keyDown(key, s, typed.size() == 1 ? std::optional<char>(typed[0]) : std::nullopt);
            guarded(window, [&] { window.FormKeyDown(key, s); });
            // Alt+F4 belongs to the window system; without a window manager we close ourselves.
            if (key == vk::F4 && s.alt) closeRequested_ = true;
            if (recorder_ && typed.size() > 1)
                for (char c : typed) recorder_->typed(c);
            for (char c : typed) guarded(window, [&] { window.FormKeyPress(c); });
            break;
        }
        case SDL_KEYUP: keyReleased(toKeyCode(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT:
            // Text without a key the game knows (an umlaut, a composed character).
            for (char c : typedText(e.text.text)) {
                if (recorder_) recorder_->typed(c);
                guarded(window, [&] { window.FormKeyPress(c); });
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: takePadEvent(e, &window); break;
        // The mouse counts as the player's hand leaving the pad only when it clicks or scrolls:
        // a mouse nudged on the table says nothing.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL: lastInputFromPad_ = false; break;
        case SDL_CONTROLLERDEVICEADDED: takeController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: letGoController(e.cdevice.which); break;
        default: break;
    }
}

}  // namespace trivok
