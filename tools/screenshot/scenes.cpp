#include "scenes.h"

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

} // namespace kwqshot
