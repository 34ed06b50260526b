#ifndef TYPES_H
#define TYPES_H

// Small types shared by every program: printer models, user-interface
// languages and version values.

#include <QString>

// Printer models. Models 1 to 4 belong to the second product line.
enum GlobalPrinterType {
    KELVO3D_UNKNOWN = 0,
    KELVO3D_Heron = 1,
    KELVO3D_HeronXL = 2,
    KELVO3D_Petrel = 3,
    KELVO3D_Gannet = 4,
    KELVO3D_Plover = 5,
    KELVO3D_PloverMini = 6,
    KELVO3D_Finch = 7,
    KELVO3D_FinchMax = 8,
};

// Languages of the user interface (the process-wide language index). The
// underlying type is fixed: an unknown value read from elsewhere is held as
// it is (and shown as English).
enum LanguageType : int {
    LANG_ENGLISH = 0,
    LANG_SIMPLIFIEDCHINESE = 1,
    LANG_FRENCH = 2,
    LANG_RUSSIAN = 3,
    LANG_JAPANESE = 4,
    LANG_SPANISH = 5,
};

// Display name of a model; any value outside the table gives "Kelvo3D Unknown".
QString getMachineTypeString(GlobalPrinterType type);
// The model whose display name equals the text exactly, else KELVO3D_UNKNOWN.
GlobalPrinterType parseMachineTypeFromString(const QString &name);

// An application or firmware version: major.minor.revision.build.
class VersionType
{
public:
    int major = 0;
    int minor = 0;
    int revision = 0;
    int build = 0;
    QString releaseNote;

    // Parse dotted text; empty parts are dropped, non-numbers read as 0,
    // parts after the fourth are ignored.
    static VersionType parseFromString(const QString &text);
    // "major.minor.revision.build"; the note is not part of it.
    QString toString() const;
    // No number negative and at least one not zero.
    bool isValid() const;
    // 1 when this version is newer than other, -1 when older, 0 when equal.
    int compare(const VersionType &other) const;
};

#endif // TYPES_H
