/*
 * Starts the example host and decides whether a user or a fixed script drives it. The Qt platform
 * is settled in the environment before the application object exists; the options then fill the
 * script's settings, and the same rendering objects and window are built for either kind of run.
 * Once the options are accepted, the script or the event loop gives the exit status.
 */
#include "HeadlessRun.h"
#include "HostPlatform.h"
#include "HostWindow.h"

#include <QtCore/qcommandlineparser.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <cstring>

namespace {
// Qt picks its platform when the application object is made, before the
// command line is parsed, so --platform is looked up by hand first.
void applyPlatformOption(int argc, char **argv)
{
    // Stopping one short of the end keeps argv[i + 1] a real argument, so a trailing --platform
    // without a value changes nothing here. When the option is repeated, the last value wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--platform") == 0)
            qputenv("QT_QPA_PLATFORM", argv[i + 1]);
    }
}
} // namespace

int main(int argc, char **argv)
{
    applyPlatformOption(argc, argv);
    // Follows the option lookup, so an explicit platform is kept: without a display, "--platform
    // xcb" leaves xcb in place, yet the script still runs because this flag depends on the display
    // alone.
    const bool headlessByDefault = !sessionHasDisplay();
    if (headlessByDefault && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("directx11host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Example host of DirectX11Widget with a stand-in rendering library. With a display it "
        "opens its window; without one, or with --headless, it runs a short fixed script."));
    parser.addHelpOption();
    const QCommandLineOption headless(QStringLiteral("headless"),
                                      QStringLiteral(
                                          "Run the fixed script instead of waiting for a user."));
    const QCommandLineOption frames(QStringLiteral("frames"),
                                    QStringLiteral("Frames that the script renders (default 300)."),
                                    QStringLiteral("count"), QStringLiteral("300"));
    const QCommandLineOption
        output(QStringLiteral("output"),
               QStringLiteral("Where the script saves its screenshot (default directx11host.png)."),
               QStringLiteral("file"), QStringLiteral("directx11host.png"));
    const QCommandLineOption platform(QStringLiteral("platform"),
                                      QStringLiteral(
                                          "Qt platform to run on, for example xcb or offscreen."),
                                      QStringLiteral("name"));
    const QCommandLineOption summary(QStringLiteral("summary"),
                                     QStringLiteral("Also write the script's summary line into "
                                                    "this file (for where standard output is "
                                                    "lost, as under Wine)."),
                                     QStringLiteral("file"));
    parser.addOptions({headless, frames, output, platform, summary});
    parser.process(application);

    bool framesValid = false;
    HeadlessRun script;
    script.frames = parser.value(frames).toInt(&framesValid);
    script.output = parser.value(output);
    script.summary = parser.value(summary);
    // Text such as "abc" converts to 0 with framesValid false; 1 converts but is below the
    // minimum. Both end here, before any window exists.
    if (!framesValid || script.frames < 2) {
        std::fprintf(stderr, "directx11host: --frames needs a number of at least 2\n");
        return 2;
    }

    // Declared before the window, so destroyed after it: the window holds references to the
    // manager and the added renderers.
    HostPlatform rendering;
    HostWindow window(rendering.manager());
    rendering.addRenderers(window);
    if (headlessByDefault || parser.isSet(headless))
        return script.run(window);
    window.show();
    return application.exec();
}
