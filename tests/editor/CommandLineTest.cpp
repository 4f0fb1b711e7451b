// trivmaker's command line: options, the map to open, and what the real program prints and
// returns for --help, --version and options it does not know.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "editor/CommandLine.h"

using namespace trivok::editor;

// The editor accepts at most one map after its options, and "--" ends the options. Unlike the
// game, it refuses "-h", "-" and a second map. --version followed by a map is still accepted.
TEST(EditorCommandLine, OptionsComeFirstThenOneMap) {
    struct Case {
        std::vector<std::string> args;
        bool ok, help, version;
        std::string map;
    };
    const Case cases[] = {
        {{}, true, false, false, ""},
        {{"level.map"}, true, false, false, "level.map"},
        {{"--help"}, true, true, false, ""},
        {{"--version", "level.map"}, true, false, true, "level.map"},
        {{"--", "-odd.map"}, true, false, false, "-odd.map"},
        {{"--", "--help"}, true, false, false, "--help"},
        {{"--bogus"}, false, false, false, ""},
        {{"-h"}, false, false, false, ""},
        {{"-"}, false, false, false, ""},
        {{"level.map", "--help"}, false, false, false, ""},
        {{"a.map", "b.map"}, false, false, false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<EditorOptions> o = parseEditorOptions(c.args, error);
        // Labels failures with the first one or two arguments, or "(none)" for an empty list.
        const std::string name = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        ASSERT_EQ(o.has_value(), c.ok) << name;
        if (!o) {
            // Here only that some message was set is checked; its wording is checked through the
            // real program below.
            EXPECT_FALSE(error.empty()) << name;
            continue;
        }
        EXPECT_EQ(o->help, c.help) << name;
        EXPECT_EQ(o->version, c.version) << name;
        EXPECT_EQ(o->mapFile, c.map) << name;
    }
}

namespace {

struct EditorRun {
    // Stays -1 when the editor crashed or had to be killed for not finishing in time.
    int status = -1;
    QString out, err;
};

// Runs the built trivmaker with the given arguments in a fresh environment and collects its exit
// status and both output streams as UTF-8.
EditorRun runEditor(const QStringList& args) {
    // Qt notes on standard error when it has no runtime folder; a real session has one.
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tests below require standard error to be empty, so Qt must not have its runtime-folder
    // note to print.
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.start(TRIVMAKER, args);
    EditorRun r;
    if (!editor.waitForFinished(30000)) {
        // An editor still running opened its window: it took the option for a map.
        editor.kill();
        // The wait after kill lets the process end before an EditorRun with status -1 is returned.
        editor.waitForFinished();
        return r;
    }
    // A crash counts as -1, so it can never pass for the expected 0 or 2.
    r.status = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -1;
    r.out = QString::fromUtf8(editor.readAllStandardOutput());
    r.err = QString::fromUtf8(editor.readAllStandardError());
    return r;
}

}  // namespace

TEST(EditorCommandLine, HelpAndVersionAnswerOnStandardOutput) {
    // The help text must be identical with Qt's "-platform offscreen" in front, so these two
    // arguments never reach the editor's parser, which would refuse an unknown option.
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-platform", "offscreen", "--help"}}) {
        const EditorRun r = runEditor(args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString();
        EXPECT_EQ(r.out.toStdString(), editorUsageText());
        EXPECT_TRUE(r.out.startsWith("Usage: trivmaker [OPTIONS] [MAP]\n"));
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    const EditorRun r = runEditor({"--version"});
    EXPECT_EQ(r.status, 0);
    // TRIVOK_VERSION is joined to the literals at compile time, so the output must be exactly
    // "trivmaker", a space, the version and a newline.
    EXPECT_EQ(r.out, "trivmaker " TRIVOK_VERSION "\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST(EditorCommandLine, AnUnknownOptionIsRefusedWithStatus2) {
    struct Case {
        QStringList args;
        QString named;  // what the message names
    };
    // "--help" after a map is refused just like an unknown option: the status is 2, stdout stays
    // empty, and the message on stderr names the argument and ends with the hint.
    for (const Case& c : {Case{{"--bogus"}, "'--bogus'"}, Case{{"-x", "level.map"}, "'-x'"},
                          Case{{"level.map", "--help"}, "'--help'"}}) {
        const EditorRun r = runEditor(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.startsWith("trivmaker: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith("Try 'trivmaker --help'.\n")) << r.err.toStdString();
    }
}
