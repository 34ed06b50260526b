#include "scenes.h"

#include "global.h"
#include "kwqplatform.h"
#include "print/printlogtypes.h"
#include "screenfixture.h"

#include <QDir>
#include <QMap>

#include <ctime>
#include <cstdlib>
#include <utility>

namespace kwqshot {

namespace {

// The moment every screen scene is drawn at, in the local time of UTC.
const QDateTime SCENE_MOMENT(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// What a screen scene starts from, whatever ran before it: the device
// root's folders as the set-up made them (no storage, application
// directory or system file an earlier scene left), the print history
// empty, and the wall clock at one moment in UTC. Pictures of a scene are
// then the same byte for byte from one run to the next.
void freshWorld()
{
    qputenv("TZ", "UTC");
    tzset();
    const qint64 moment = SCENE_MOMENT.toMSecsSinceEpoch();
    setPlatformClock([moment] { return QDateTime::fromMSecsSinceEpoch(moment); });
    for (const QString &folder : platformRootFolders()) {
        if (folder == QLatin1String(DEVICE_DIR))
            continue;
        QDir(devicePath(folder)).removeRecursively();
        QDir().mkpath(devicePath(folder));
    }
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    printSummaryServer->clearLocked();
}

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
    freshWorld();
    if (scene.screenSetUp)
        scene.screenSetUp(setup);
    auto fixture = std::make_unique<kwqscreen::ScreenFixture>(setup);
    scene.screen(*fixture);
    return fixture;
}

} // namespace kwqshot
