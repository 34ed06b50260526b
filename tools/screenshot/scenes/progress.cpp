// The progress screens of the installer and the restore program: running
// (the bar part way), success and failure, on the canvas of the build's
// layout; and the running screen as the panel receives it (the rotated
// layout turned onto the 1024 x 600 panel).

#include "scenes.h"
#include "screenkit.h"

#include "installer/config.h"
#include "installer/installerglobals.h"
#include "installer/paintwidget.h"
#include "progressinspector.h"
#include "restore/restoreglobals.h"
#include "restore/paintwidget.h"

#include <QPainter>

#include <memory>

namespace {

// Puts each progress screen into a chosen state by direct calls and paints it. addProgram
// registers one program's scenes and is handed a Maker, the function that builds that program's
// screen. When a scene is drawn, its lambda calls the Maker, which sets the delays and the
// program's globals, then constructs a new screen; the lambda steps the bar if the state is
// Running, and paints. The globals outlive the screen, so both Makers write theirs again on every
// call.
enum class State { Running, Success, Failure };

// The delays never pass while a scene is drawn.
void holdTimers()
{
    // In milliseconds: 3600 * 1000 = 3,600,000, well within an int.
    const int hour = 3600 * 1000;
    kwqprogress::setProgressTiming({hour, hour, hour, hour});
}

std::unique_ptr<kwqprogress::ProgressScreen> installerScreen(bool portrait, State state)
{
    // The delays and globals are set before the screen is constructed, so they already hold during
    // its constructor.
    holdTimers();
    kwqinstaller::globalCfg->isScreenPortrait = portrait;
    kwqinstaller::newMajor = 0;
    kwqinstaller::newMinor = 9;
    kwqinstaller::newBuild = 3;
    kwqinstaller::newRevision = 1100;
    kwqinstaller::curMajor = 0;
    kwqinstaller::curMinor = 9;
    kwqinstaller::curBuild = 2;
    kwqinstaller::curRevision = 1026;
    auto screen = std::make_unique<kwqinstaller::PaintWidget>(nullptr);
    // Running needs no call; Failure arrives here as false.
    if (state != State::Running)
        screen->onUpdateFinished(state == State::Success);
    return screen;
}

std::unique_ptr<kwqprogress::ProgressScreen> restoreScreen(bool portrait, State state)
{
    holdTimers();
    kwqrestore::isScreenPortrait = portrait;
    auto screen = std::make_unique<kwqrestore::PaintWidget>(nullptr);
    if (state != State::Running)
        screen->onRestoreFinished(state == State::Success);
    return screen;
}

using Maker = std::unique_ptr<kwqprogress::ProgressScreen> (*)(bool, State);

void addProgram(kwqshot::SceneList &scenes, const QString &program, Maker make)
{
    const struct
    {
        const char *name;
        State state;
    } states[] = {{"running", State::Running}, {"success", State::Success}, {"failure", State::Failure}};
    for (const auto &s : states) {
        // Copied so that the lambda can capture it by value: the states array is gone once
        // addProgram returns.
        const State state = s.state;
        scenes.add(program + QLatin1Char('/') + QLatin1String(s.name),
                   [make, state](QPainter &p, const kwqshot::SceneContext &c) {
                       const auto screen = make(c.build == UiBuild::Portrait, state);
                       // The state is part of the loop condition, so Success and Failure take no
                       // steps and keep what the finish call left.
                       for (int i = 0; state == State::Running && i < 60; ++i)
                           kwqprogress::ProgressInspector::stepProgress(*screen);
                       screen->paintCanvas(p);
                   })
            .crop = false;
    }
    kwqshot::Scene &panel = scenes.add(program + QStringLiteral("/panel-running"),
                                       [make](QPainter &p, const kwqshot::SceneContext &c) {
                                           // Always Running, and drawn with paint rather than
                                           // paintCanvas.
                                           const auto screen = make(c.build == UiBuild::Portrait, State::Running);
                                           for (int i = 0; i < 60; ++i)
                                               kwqprogress::ProgressInspector::stepProgress(*screen);
                                           screen->paint(p);
                                       });
    panel.size = QSize(1024, 600);
    panel.crop = false;
}

} // namespace

KWQ_SCENE_FILE(progress)
{
    addProgram(scenes, QStringLiteral("installer"), installerScreen);
    addProgram(scenes, QStringLiteral("restore"), restoreScreen);
}
