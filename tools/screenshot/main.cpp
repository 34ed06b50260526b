// kwqscreenshot: renders the registered scenes to PNG files, per build and
// language, on the offscreen platform with the screen kit's pinned fonts
// and each build's resource set.
//
//   kwqscreenshot [--out DIR] [--build portrait|default|all] [--lang LANG[,LANG...]|all]
//                 [--panel] [--list] [PATTERN...]
//
// Files: DIR/<build>/<lang>/<scene name>.png. PATTERNs are wildcards on the
// scene names ("toolkit/*", "*keyboard*"); without one every scene is drawn.
// A screen scene is drawn as its logical canvas (the default build's
// 600 x 1024 upright); with --panel as the 1024 x 600 panel shows it.
// Screen scenes build a real screen object with its application directory
// under a temporary device root (KWQ_SYSROOT, made when not given).

#include "scenes.h"
#include "screenfixture.h"
#include "screenkit.h"
#include "testroot.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Space left around what a cropped scene drew.
constexpr int CROP_MARGIN = 8;

struct Options
{
    QString out = QStringLiteral("screenshots");
    QList<UiBuild> builds = kwqscreen::allBuilds();
    QStringList languages = {QStringLiteral("en")};
    bool list = false;
    bool panel = false;
    QList<QRegularExpression> patterns;
    QString error;
};

Options readOptions(const QStringList &args)
{
    Options o;
    const QStringList all = QStringList{QStringLiteral("en")} + kwqscreen::catalogueLanguages();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--list")) {
            o.list = true;
        } else if (a == QLatin1String("--panel")) {
            o.panel = true;
        } else if (a == QLatin1String("--out") && hasValue) {
            o.out = args[++i];
        } else if (a == QLatin1String("--build") && hasValue) {
            const QString b = args[++i];
            if (b == QLatin1String("portrait"))
                o.builds = {UiBuild::Portrait};
            else if (b == QLatin1String("default"))
                o.builds = {UiBuild::Default};
            else if (b != QLatin1String("all"))
                o.error = QStringLiteral("unknown build \"%1\" (portrait, default or all)").arg(b);
        } else if (a == QLatin1String("--lang") && hasValue) {
            const QString l = args[++i];
            o.languages = l == QLatin1String("all") ? all : l.split(QLatin1Char(','));
            for (const QString &lang : o.languages)
                if (!all.contains(lang))
                    o.error = QStringLiteral("unknown language \"%1\" (%2 or all)").arg(lang, all.join(QLatin1Char(',')));
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("unknown option \"%1\"").arg(a);
        } else {
            o.patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(a));
        }
    }
    return o;
}

bool wanted(const Options &o, const QString &name)
{
    if (o.patterns.isEmpty())
        return true;
    for (const QRegularExpression &p : o.patterns)
        if (p.match(name).hasMatch())
            return true;
    return false;
}

// Draw one scene; an empty image when it drew nothing.
QImage drawScene(const kwqshot::Scene &scene, const kwqshot::SceneContext &context, bool panel)
{
    if (scene.isScreen()) {
        const auto fixture = kwqshot::makeScreen(scene, context);
        const QImage image = panel ? fixture->grab() : fixture->paint();
        return image;
    }
    const QSize size = scene.size.isEmpty() ? context.canvas : scene.size;
    QRect area(QPoint(0, 0), size);
    if (scene.crop) {
        kwqscreen::RecordingDevice device(size);
        kwqscreen::record(device, [&](QPainter &p) { scene.draw(p, context); });
        area = device.bounds().toAlignedRect().adjusted(-CROP_MARGIN, -CROP_MARGIN, CROP_MARGIN, CROP_MARGIN)
                   .intersected(area);
        if (area.isEmpty())
            return QImage();
    }
    const QImage full = kwqscreen::render([&](QPainter &p) { scene.draw(p, context); }, size,
                                          scene.background);
    return full.copy(area);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kwqscreen::useScreenDpi();
    QApplication app(argc, argv);
    const Options options = readOptions(app.arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "kwqscreenshot: %s\n", qPrintable(options.error));
        return 2;
    }
    if (!kwqscreen::pinFonts())
        return 1;
    // Screen scenes write an application directory: under a device root of
    // the caller's, or a temporary one.
    QTemporaryDir ownRoot;
    if (qEnvironmentVariableIsEmpty("KWQ_SYSROOT"))
        qputenv("KWQ_SYSROOT", ownRoot.path().toLocal8Bit());
    if (!kwqtest::setUp(argv[0]))
        return 1;

    int written = 0, empty = 0;
    for (UiBuild build : options.builds) {
        if (!kwqscreen::useBuild(build))
            return 1;
        for (const QString &lang : options.languages) {
            if (!kwqscreen::useLanguage(lang))
                return 1;
            const kwqshot::SceneContext context{build, lang, kwqscreen::canvasSize(build)};
            for (const kwqshot::Scene &scene : kwqshot::collectScenes(context)) {
                if (!wanted(options, scene.name))
                    continue;
                if (options.list) {
                    if (lang == options.languages.first())
                        std::printf("%s %s\n", qPrintable(kwqscreen::buildName(build)), qPrintable(scene.name));
                    continue;
                }
                const QImage image = drawScene(scene, context, options.panel);
                // A screen scene leaves the catalogue at English.
                if (scene.isScreen() && !kwqscreen::useBuild(build))
                    return 1;
                if (scene.isScreen() && !kwqscreen::useLanguage(lang))
                    return 1;
                if (image.isNull()) {
                    std::fprintf(stderr, "kwqscreenshot: %s (%s) draws nothing\n", qPrintable(scene.name),
                                 qPrintable(kwqscreen::buildName(build)));
                    ++empty;
                    continue;
                }
                const QString file = QStringLiteral("%1/%2/%3/%4.png")
                                         .arg(options.out, kwqscreen::buildName(build), lang, scene.name);
                QDir().mkpath(QFileInfo(file).absolutePath());
                if (!image.save(file, "PNG")) {
                    std::fprintf(stderr, "kwqscreenshot: %s cannot be written\n", qPrintable(file));
                    return 1;
                }
                ++written;
            }
        }
    }
    kwqscreen::useLanguage(QStringLiteral("en"));
    if (!options.list)
        std::printf("kwqscreenshot: %d images in %s%s\n", written, qPrintable(options.out),
                    empty ? qPrintable(QStringLiteral(", %1 scenes drew nothing").arg(empty)) : "");
    return empty ? 1 : 0;
}
