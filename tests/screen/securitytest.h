#ifndef KWQ_SECURITYTEST_H
#define KWQ_SECURITYTEST_H

// Shared by the security area's tests: printer.cfg as written, the cipher,
// a fixture over a fresh printer.cfg, a counter of the idle watch's start,
// what a frame draws, and the pages' touch points.

#include "paintwidget-security.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/simplecrypt.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace securitytest {

using kwqscreen::RecordingDevice;
using kwqscreen::ScreenFixture;

inline QJsonObject printerCfg()
{
    return QJsonDocument::fromJson(kwqtest::readHostFile(Config::filePath())).object();
}

inline QString decipher(const QString &cipher)
{
    return SimpleCrypt(passwordKey()).decryptToString(cipher);
}

inline QString tool(const char *devicePath)
{
    return QString::fromLatin1(devicePath);
}

// A fixture over a fresh printer.cfg (a test before may have saved one).
struct Fresh {
    explicit Fresh(UiBuild build, const QString &language = QStringLiteral("en"))
    {
        QFile::remove(Config::filePath());
        fx.reset(new ScreenFixture(build, language));
    }
    std::unique_ptr<ScreenFixture> fx;
};

// Counts the log lines that tell of the idle watch's start by a confirm.
struct IdleWatchStarts {
    IdleWatchStarts()
    {
        instance = this;
        previous = qInstallMessageHandler(&IdleWatchStarts::handle);
    }
    ~IdleWatchStarts()
    {
        qInstallMessageHandler(previous);
        instance = nullptr;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("start detect activity from user")))
            ++instance->count;
        else
            instance->previous(type, context, message);
    }
    inline static IdleWatchStarts *instance = nullptr;
    QtMessageHandler previous = nullptr;
    int count = 0;
};

inline QStringList textsOf(ScreenFixture &fx)
{
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    return rec.textStrings();
}

} // namespace securitytest

struct SecurityKit {
    static void open(PaintWidget &s, bool &page)
    {
        FrameInspector frame(s);
        kwqscreen::splashOver(s);
        frame.showSettingPanel() = true;
        page = true;
    }
    static QPoint centre(const CheckBox &box)
    {
        return box.getPos() + QPoint(box.getSize().width() / 2, box.getSize().height() / 2);
    }
    static QPoint yes(const InfoConfirmPanel &panel) { return panel.okButtonPos() + QPoint(85, 31); }
    static QPoint no(const InfoConfirmPanel &panel) { return panel.cancelButtonPos() + QPoint(85, 31); }
};

#endif // KWQ_SECURITYTEST_H
