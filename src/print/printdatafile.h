#ifndef PRINTDATAFILE_H
#define PRINTDATAFILE_H

// The print data file that the desktop slicer writes beside a G-code file:
// the slicing profile, a printer description, one description per filament
// and two PNG images of the model.
//
// Layout (little-endian, unpadded): "CUTW - PRINTDATA" (16 bytes), the
// identifier PRINTDATAGUID (16 bytes), then scrambled: the int32 total file
// size, the profile buffer, the printer section, an int32 material count
// and the material sections, then the two images, each behind an int32
// length that counts itself. The scrambling XORs every byte from offset 32
// on with a 32-byte key built from the file size, with one running key
// index across all sections.
//
// The file arrives from the network and from removable media: every length
// is checked against the bytes that remain before anything is allocated.

#include "profile.h"

#include <QString>

#include <string>
#include <vector>

class QIODevice;

// Format identifier of the print data file (16 bytes at offset 16).
extern const unsigned char PRINTDATAGUID[16];
// Second half of the print data file's key material.
extern const unsigned char XORPREKEY[16];

// The printer the file was sliced for.
struct PrinterInfo
{
    PrinterInfo();

    // Parse a printer section after its length field (size = n + 58).
    bool LoadFromBuffer(const char *buf, int size);
    // A new buffer holding the whole printer section, its length field
    // included; size becomes n + 62. The caller frees it with delete[].
    char *GetBuffer(int &size) const;
    int GetBufferSize() const;

    std::string machine_type;
    float machine_dim_x;
    float machine_dim_y;
    float machine_dim_z;
    float machine_step_e;
    float machine_nozzle_diameter;
    bool machine_heat_bed;
    float machine_compensation_x;
    float machine_compensation_y;
    qint32 machine_extruder_num;
    float machine_offset_x2;
    float machine_offset_y2;
    qint32 machine_filament_1;
    qint32 machine_filament_2;
    qint32 machine_baudrate;
};

// One filament the file was sliced with.
struct MaterialInfo
{
    MaterialInfo();

    // Parse a material section after its length field (size = n + 33).
    bool LoadFromBuffer(const char *buf, int size);
    int GetBufferSize() const;

    std::string filament_name;
    float filament_diameter;
    float filament_density;
    float filament_price_cn;
    float filament_price_us;
    float filament_price_jp;
    float filament_price_kor;
    float filament_compensation;
};

class PrintDataFile
{
public:
    PrintDataFile();
    ~PrintDataFile();
    // Owns its buffers: copy with Load.
    PrintDataFile(const PrintDataFile &) = delete;
    PrintDataFile &operator=(const PrintDataFile &) = delete;

    // Replace the content by a deep copy of other's.
    void Load(const PrintDataFile &other);
    // Release the profile, both images and the materials; machineInfo stays.
    void Reset();
    void SetProfile(const Profile &profile);
    void SetPrinterInfo(const PrinterInfo &info);
    // Replace both images; both stay empty unless both are given.
    void SetModelSnapshot(const char *snapshot, int size, const char *alpha, int alphaSize);
    void AddMaterialInfo(const MaterialInfo &info);

    // Read a data file. On failure the object holds what was read before
    // the failure and errorString() says why.
    bool LoadDataFile(QString path);
    // The same from a device open for reading whose size is known (a file
    // or an in-memory buffer).
    bool LoadDataFile(QIODevice &device);
    // Write the held content as a data file. Fails, without touching the
    // file, when no profile is held.
    bool SaveDataFile(QString path);
    // Why the last LoadDataFile or SaveDataFile failed (empty after success).
    QString errorString() const;

    // Test a file's tag, identifier and stored size; logs why it fails.
    static bool checkValid(QString path);
    // XOR len bytes of buf with key, advancing keyIdx modulo 32 per byte.
    static void encodeBuffer(unsigned char *buf, int len, int &keyIdx, const unsigned char *key);

    Profile *printProf;
    PrinterInfo machineInfo;
    std::vector<MaterialInfo> materialInfos;
    char *snapshotBuf;
    int snapshotSize;
    char *snapshotAlphaBuf;
    int snapshotAlphaSize;

private:
    bool fail(const QString &why);
    QString m_error;
};

#endif // PRINTDATAFILE_H
