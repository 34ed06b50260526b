/*
 * Converts printer models and version numbers to and from text and orders versions. The model
 * functions share one name table whose index is the enum value, so table and enum must keep the
 * same order. Parsing and comparing go through arrays of a version's four numbers, most
 * significant first.
 */
#include "types.h"

#include <QStringList>

namespace {

// Display names indexed by GlobalPrinterType.
const char *const kMachineNames[] = {
    "Kelvo3D Unknown",
    "Tessaly Heron",
    "Tessaly HeronXL",
    "Tessaly Petrel",
    "Tessaly Gannet",
    "Kelvo3D Plover",
    "Kelvo3D PloverMini",
    "Kelvo3D Finch",
    "Kelvo3D FinchMax",
};
constexpr int kMachineCount = int(sizeof(kMachineNames) / sizeof(kMachineNames[0]));

} // namespace

QString getMachineTypeString(GlobalPrinterType type)
{
    const int index = int(type);
    if (index < 1 || index >= kMachineCount)
        return QString::fromLatin1(kMachineNames[KELVO3D_UNKNOWN]);
    return QString::fromLatin1(kMachineNames[index]);
}

GlobalPrinterType parseMachineTypeFromString(const QString &name)
{
    // Starts at 1 because the unknown model's own name gives the fallback result anyway.
    for (int i = 1; i < kMachineCount; ++i) {
        if (name == QLatin1String(kMachineNames[i]))
            return GlobalPrinterType(i);
    }
    return KELVO3D_UNKNOWN;
}

VersionType VersionType::parseFromString(const QString &text)
{
    VersionType v;
    // Dropping empty parts moves the later ones up: "1..2" reads as 1.2.0.0.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    int *const fields[] = {&v.major, &v.minor, &v.revision, &v.build};
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const int n = parts.at(i).toInt(&ok, 10);
        *fields[i] = ok ? n : 0;
    }
    return v;
}

QString VersionType::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(revision).arg(build);
}

bool VersionType::isValid() const
{
    if (major < 0 || minor < 0 || revision < 0 || build < 0)
        return false;
    return major != 0 || minor != 0 || revision != 0 || build != 0;
}

int VersionType::compare(const VersionType &other) const
{
    const int mine[] = {major, minor, revision, build};
    const int theirs[] = {other.major, other.minor, other.revision, other.build};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? 1 : -1;
    }
    return 0;
}
