#include "scenes.h"

#include "screenfixture.h"

#include <QMap>

#include <utility>

namespace kwqshot {

namespace {

QMap<QString, SceneFile> &sceneFiles()
{
    static QMap<QString, SceneFile> files;
    return files;
}

} // namespace

Scene &SceneList::add(const QString &name, SceneDraw draw)
{
    Scene scene;
    scene.name = m_area + QLatin1Char('/') + name;
    scene.draw = std::move(draw);
    m_scenes.append(scene);
    return m_scenes.last();
}

Scene &SceneList::addScreen(const QString &name, ScreenPrepare prepare, ScreenSetUp setUp)
{
    Scene scene;
    scene.name = m_area + QLatin1Char('/') + name;
    scene.screen = std::move(prepare);
    scene.screenSetUp = std::move(setUp);
    scene.crop = false;
    m_scenes.append(scene);
    return m_scenes.last();
}

bool registerSceneFile(const char *area, SceneFile file)
{
    sceneFiles().insert(QString::fromLatin1(area), file);
    return true;
}

QList<Scene> collectScenes(const SceneContext &context)
{
    QList<Scene> all;
    for (auto it = sceneFiles().cbegin(); it != sceneFiles().cend(); ++it) {
        SceneList list(it.key());
        it.value()(list, context);
        all += list.scenes();
    }
    return all;
}

std::unique_ptr<kwqscreen::ScreenFixture> makeScreen(const Scene &scene, const SceneContext &context)
{
    kwqscreen::ScreenSetup setup;
    setup.build = context.build;
    setup.language = context.language;
    if (scene.screenSetUp)
        scene.screenSetUp(setup);
    auto fixture = std::make_unique<kwqscreen::ScreenFixture>(setup);
    scene.screen(*fixture);
    return fixture;
}

} // namespace kwqshot
