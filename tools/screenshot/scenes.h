#ifndef KWQ_SCENES_H
#define KWQ_SCENES_H

// The screenshot tool's scene registry. A scene draws one thing (a
// component in one state, a page, a sheet of artwork) with a QPainter on
// the canvas of the build being rendered; the tool writes one PNG per
// scene, build and language. Each area adds one scene file to the scene
// library (tools/screenshot/CMakeLists.txt) and nothing else:
//
//   #include "scenes.h"
//
//   KWQ_SCENE_FILE(toolkit)
//   {
//       scenes.add("image-button/pressed", [](QPainter &p, const kwqshot::SceneContext &) {
//           ImageButton b(20, 20, 200, 60);
//           ...
//           b.draw(p, QPoint(0, 0), false);
//       });
//   }
//
// The scene above is named "toolkit/image-button/pressed". The body runs
// once per build with `context` and the build's resources in place, so it
// may list different scenes per build.
//
// A screen scene is a whole screen: the tool builds a real screen object
// for the build and language (the screen fixture of the test kit), lets the
// scene set its state, and draws its logical canvas (the panel with
// --panel). The repaint benchmark repaints the same screens:
//
//   scenes.addScreen("tab/home", [](kwqscreen::ScreenFixture &fx) { ... });

#include "ui/uibuild.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

namespace kwqscreen {
class ScreenFixture;
struct ScreenSetup;
} // namespace kwqscreen

namespace kwqshot {

// What a scene is drawn for.
struct SceneContext
{
    UiBuild build = UiBuild::Default;
    QString language;  // "en", "cn", "fr", "ru", "jp", "es"
    QSize canvas;      // the build's canvas
};

using SceneDraw = std::function<void(QPainter &, const SceneContext &)>;
// A screen scene: adjust the fixture's set-up (optional), then the state.
using ScreenSetUp = std::function<void(kwqscreen::ScreenSetup &)>;
using ScreenPrepare = std::function<void(kwqscreen::ScreenFixture &)>;

// Screen background of scenes that draw none themselves (the tab bar's
// colour).
const QColor DEFAULT_BACKGROUND(28, 32, 35);

struct Scene
{
    QString name;            // "<area>/<rest>"; the file is <rest>.png in the area's folder
    SceneDraw draw;
    QSize size;              // the image drawn on; empty: the build's canvas
    bool crop = true;        // cut the image to what was drawn, with a margin
    QColor background = DEFAULT_BACKGROUND;
    // Set for a screen scene (draw is then unused).
    ScreenSetUp screenSetUp;
    ScreenPrepare screen;
    bool isScreen() const { return bool(screen); }
};

// The scenes one scene file gives.
class SceneList
{
public:
    explicit SceneList(const QString &area) : m_area(area) {}
    // Add a scene; its name is prefixed with the area.
    Scene &add(const QString &name, SceneDraw draw);
    // Add a screen scene.
    Scene &addScreen(const QString &name, ScreenPrepare prepare, ScreenSetUp setUp = ScreenSetUp());
    const QList<Scene> &scenes() const { return m_scenes; }

private:
    QString m_area;
    QList<Scene> m_scenes;
};

using SceneFile = void (*)(SceneList &scenes, const SceneContext &context);

// Called by KWQ_SCENE_FILE at start-up.
bool registerSceneFile(const char *area, SceneFile file);
// Every scene of every scene file for this context, areas in name order.
QList<Scene> collectScenes(const SceneContext &context);

// The screen of a screen scene: a fixture for the context's build and
// language with the scene's set-up, its state prepared. Needs the kit's
// temporary device root (kwqtest::setUp).
std::unique_ptr<kwqscreen::ScreenFixture> makeScreen(const Scene &scene, const SceneContext &context);

} // namespace kwqshot

#define KWQ_SCENE_FILE(area)                                                                   \
    static void kwqSceneFile_##area(kwqshot::SceneList &scenes, const kwqshot::SceneContext &context); \
    static const bool kwqSceneFileRegistered_##area = kwqshot::registerSceneFile(#area, &kwqSceneFile_##area); \
    static void kwqSceneFile_##area(kwqshot::SceneList &scenes,                                \
                                    [[maybe_unused]] const kwqshot::SceneContext &context)

#endif // KWQ_SCENES_H
