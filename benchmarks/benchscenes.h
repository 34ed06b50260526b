#ifndef KWQ_BENCHSCENES_H
#define KWQ_BENCHSCENES_H

// Every screen scene of the screenshot tool, portrait build then default
// build, and its benchmark name ("<scene>/<build>").

#include "scenes.h"
#include "screenkit.h"

#include <QList>
#include <QPair>

namespace benchscenes {

using Entry = QPair<kwqshot::Scene, kwqshot::SceneContext>;

// False when a build's resources do not load.
inline bool screenScenes(QList<Entry> &all)
{
    for (UiBuild build : kwqscreen::allBuilds()) {
        if (!kwqscreen::useBuild(build))
            return false;
        const kwqshot::SceneContext context{build, QStringLiteral("en"), kwqscreen::canvasSize(build)};
        for (const kwqshot::Scene &scene : kwqshot::collectScenes(context))
            if (scene.isScreen())
                all.append({scene, context});
    }
    return true;
}

inline QString nameOf(const Entry &entry)
{
    return entry.first.name + QLatin1Char('/') + kwqscreen::buildName(entry.second.build);
}

} // namespace benchscenes

#endif // KWQ_BENCHSCENES_H
