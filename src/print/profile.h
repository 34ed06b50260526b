#ifndef PROFILE_H
#define PROFILE_H

// A slicing profile as the desktop slicer stores it: named numbers, switches
// and texts plus a profile name and a category name. The system never
// interprets a setting; it reads a profile, keeps, copies and compares it,
// and writes it back in the same binary form.
//
// Two binary forms share one record layout:
// - the profile buffer, a section of the print data file (GetBuffer,
//   LoadFromBuffer), not scrambled by itself;
// - the standalone profile file with its tag "CTUW - PROFILE", the
//   identifier PROFILEGUID and a body scrambled from offset 30 (SaveData,
//   LoadData, LoadDataRaw).
//
// Record: int32 key length k, k key bytes, 0, type byte (1 double, 2 bool,
// 3 string), the value (8 bytes; 1 byte; int32 v and v bytes), 0.
// All integers are little-endian.

#include <QString>

#include <map>
#include <string>

class ByteReader;
class ByteWriter;

// Identifier of the standalone profile file format (16 bytes at offset 14).
// One value for every program that reads or writes these files.
extern const unsigned char PROFILEGUID[16];

// Four upper-case hexadecimal digits of a 16-bit value, high byte first.
std::string ConvertValueToHexString(unsigned short value);

class Profile
{
public:
    Profile();

    // A new profile with the same names and values; the caller owns it.
    Profile *Clone() const;
    // Replace this profile's names and values by prof's (nothing when null).
    void LoadData(const Profile *prof);
    // Empty the three maps; the names stay.
    void ClearData();
    // True when the category names and all three maps are equal.
    bool CompareProfile(const Profile *prof) const;

    // Length of the profile buffer, its leading length field included.
    int GetBufferSize() const;
    // A new zero-filled buffer holding the profile buffer; the caller frees
    // it with delete[].
    char *GetBuffer(int &size) const;
    // Read a profile buffer that starts after its length field. False at
    // the first field that does not fit what is left; what was read before
    // stays in the profile.
    bool LoadFromBuffer(const char *buf, int size);
    // 39 + category name bytes + record sizes. With stringWithTwo the name
    // counts two bytes per UTF-16 unit (the profile buffer's length + 26),
    // otherwise its UTF-8 length (the standalone file's size).
    int EstimateProfileFileSize(bool stringWithTwo) const;

    // Write the standalone profile file to filename (to profilename when
    // empty). Nothing is written when the file cannot be opened.
    void SaveData(std::string filename) const;
    // Read a standalone profile file; profilename becomes name.
    bool LoadData(std::string name);
    // Parse the image of a standalone profile file held in memory. The
    // image is not changed. With isNameFromSettings the category name is
    // taken from "category_name_hex" when present and kept in step with it.
    bool LoadDataRaw(const unsigned char *rawBuf, int bufSize, bool isNameFromSettings);

    // Set the category name and its hexadecimal copy "category_name_hex".
    void SetCategoryName(QString name);
    QString GetCategoryName() const;
    void SetProfileName(std::string name);
    std::string GetProfileName() const;

    // Append "tag=value" and the byte 0x08 to str. A missing key is first
    // inserted with 0, false or an empty text.
    void APPEND_DOUBLE(std::string &str, std::string tag, int precision);
    void APPEND_INT(std::string &str, std::string tag);
    void APPEND_BOOL(std::string &str, std::string tag);
    void APPEND_STRING(std::string &str, std::string tag);

    std::map<std::string, double> argumentsDouble;
    std::map<std::string, bool> argumentsBoolean;
    std::map<std::string, std::string> argumentsString;
    std::string profilename;
    QString categoryname;

private:
    // Read count records; false at the first one that does not fit.
    bool readRecords(ByteReader &in, qint64 count);
    // Append every record.
    void writeRecords(ByteWriter &out) const;
    // Take the category name from "category_name_hex" when it yields one,
    // then store the hexadecimal copy of the name.
    void applyCategoryHex();
    int recordBytes() const;
};

#endif // PROFILE_H
