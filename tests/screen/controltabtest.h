#ifndef KWQ_CONTROLTABTEST_H
#define KWQ_CONTROLTABTEST_H

// What the Tune and Utilities tests share: the screen past its splash, the
// centre of a list row, and a log of the command lists the screen sends.
// A test's own kit derives from ControlTabKit.

#include "screenfixture.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>

#include <string>

struct ControlTabKit
{
    // A normal start: the screen takes taps.
    static void started(PaintWidget &s) { kwqscreen::splashOver(s); }

    // The canvas point at the centre of a list's row.
    static QPoint rowCentre(const ListBox &list, int row) { return kwqscreen::rowCentre(list, row); }
};

namespace controltab {

// Every list sendCommands carried, with its force flag; `order` names the
// signals in the order emitted ("send" for each list), and a test may
// connect more of them to it.
struct CommandLog
{
    QList<QList<std::string>> lists;
    QList<bool> forces;
    QStringList order;
    explicit CommandLog(PaintWidget &s)
    {
        QObject::connect(&s, &PaintWidget::sendCommands, [this](QList<std::string> c, bool f) {
            lists.append(c);
            forces.append(f);
            order << QStringLiteral("send");
        });
    }
};

} // namespace controltab

#endif // KWQ_CONTROLTABTEST_H
