#ifndef UTILITY_H
#define UTILITY_H

// Static utilities shared by every program: file and directory helpers,
// identities, encodings and time texts, network and device queries.

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class QFile;
class QLocalSocket;
class QTcpSocket;

class Utility
{
public:
    // ---- File and directory utilities ----
    // Messages go to the debug log after "[Utility]". Name functions accept
    // "/" and "\\" as separators and do not touch the file system. Every
    // path given to or returned by these functions is a host path (as the
    // file browser hands them out; see kwqplatform.h).

    // -- names and whole files: utility-files.cpp --
    // Last path component; the input unchanged when it ends in a separator.
    static QString GetFileName(QString fullname);
    // Directory part without the separator; empty when there is none.
    static QString GetDirName(QString fullname);
    // Text before the last "."; empty for ".hidden"; unchanged without ".".
    static QString GetNameNoExtension(QString fullname);
    // Text from the last "." on (".gcode"); empty without ".".
    static QString GetNameExtension(QString fullname);
    // Companion print data file: last extension replaced by ".data".
    static QString getDataName(const QString filename);
    static QString getDataName(const QFileInfo &info);
    // "sdb1" -> "USB-2"; any other mount name unchanged.
    static QString ChangeSystemName(QString name);
    // Display form of a storage path ("Local/...", "SD Card/...", "USB-1/...").
    static QString ChangeSystemDir(QString dirName);
    // Replace fileName atomically with the indented JSON of object.
    static bool SaveJsonFile(const QJsonObject &object, QString fileName);
    // True when filename is a regular file that opens for reading; a pipe
    // or a device is not, and is never waited on.
    static bool TestFileReadable(QString filename);
    // Open a regular file for reading (ReadOnly) or writing (WriteOnly:
    // created when missing, truncated) without ever blocking in the open:
    // what the open reaches is judged on its descriptor, and anything but
    // a regular file (a named pipe on a stick, a device) is refused and
    // closed. The file is opened on that descriptor (no file name) and
    // closes it.
    static bool OpenRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode);
    // Read a whole file or Qt resource; bytes read, 0 on failure.
    static qint64 GetResourceBuffer(QByteArray &buffer, QString resPath);

    // -- tree listing, copy, move and rename: utility-copymove.cpp --
    // Append the tree below dirName depth-first, a directory before its
    // contents, directories first, hidden entries left out.
    static void GetFilesFromDirectory(QString dirName, QList<QFileInfo> &files);
    // Copy and move engine; a failed copy never leaves a target behind.
    static bool CopyFile(QString srcName, QString dstName);
    static bool MoveFile(QString srcName, QString dstName);
    static bool CopyDirectory(QString srcName, QString dstName);
    static bool MoveDirectory(QString srcName, QString dstName);
    // Copy or move a selection into the folder selectDirName, carrying the
    // companion ".data" of every "gcode" file; false when any entry failed.
    static bool CopyMoveFiles(QList<QFileInfo> &copyMoveSelectedFiles, bool isFileListCopyMode,
                              QString selectDirName);

    // True when name can only name an entry of one folder: not empty, not
    // "." or "..", without "/" and without a NUL character.
    static bool IsBareName(const QString &name);
    // Outcome of RenameEntry; the values of the rename answer's codes.
    enum RenameOutcome { RENAME_ENTRY_OK = 0, RENAME_ENTRY_EXIST = 1, RENAME_ENTRY_FAILED = 2 };
    // Rename a file or folder in its own folder. A folder takes newName; a
    // file takes newName, a "." and its complete suffix (everything after
    // the first "." of its name): "part.v2.gcode" as "new" is
    // "new.v2.gcode", "notes" is "new.". An existing target is never
    // replaced (RENAME_ENTRY_EXIST). A G-code file (last suffix "gcode", in
    // any case) takes its print data file along, getDataName of the old
    // name to getDataName of the new one, unless that name is taken; the
    // companion never changes the outcome. newName must be a bare name.
    static RenameOutcome RenameEntry(const QString &sourceFullName, const QString &newName);

    // ---- Identity, encoding and time utilities ----

    // Upper-case hexadecimal, most significant byte first (two's complement).
    static QString ConvertValueToHexString(const ushort value);
    static QString ConvertValueToHexString(const int value);
    static QString ConvertValueToHexString(const qint64 value);
    // Year, month, day, hour, minute, second, millisecond, 8 digits each.
    static QString ConvertValueToHexString(const QDateTime &value);
    // "00:1a:2b:3c:4d:5e" of an interface; empty when it cannot be read.
    static QString GetMACAddress(const char *interface);
    // The board's fuse identity "<16 digits>-<CFG1's 8 digits>"; result
    // receives the 16 digits as a number.
    static QString GetOCOTPValue(quint64 &result);
    // 18 lower-case hexadecimal characters from the clock and sign.
    static QString GenerateUniqueID(int sign);
    static QString GenerateTaskID(int sign, const QString &ethAddr, const QString &wlanAddr);
    // Seconds since 1970-01-01 00:00:00 UTC.
    static qint64 GetCurrentTimeStamp();
    // qCompress, then URL-safe Base64 with padding; optionally in "[...]".
    static void GetBase64CompressedBuffer(const QByteArray &srcBuf, QByteArray &dstBuf, bool addQuote);
    // The reverse; dstBuf is empty when the text is damaged or declares more
    // than 16 MiB.
    static void ParseFromBase64CompressedBuffer(const QByteArray &srcBuf, QByteArray &dstBuf);
    // "America/New_York" -> "New York, America"; empty with fewer than two parts.
    static QString ConvertToTimeZoneShowString(QString TZ);
    static QString ConvertToTimeZoneShowString(QString TZ, QString &keyword, QString &region);
    // Six lower-case hexadecimal characters from the system's cryptographic
    // generator.
    static QString GetSimpleRandomPassword();
    // Shortest of 3, 2, 1 decimals without a zero tail, else a whole number.
    static QString GetStringWithoutZeroTail(const double value);
    // Battery charge in percent: 3.0 V empty, 4.0 V full.
    static float BatteryVoltageToRatio(float value);
    // The voltage as measured on battery (flag) or less 0.22 V on external power.
    static float GetBatteryVoltage(float value, bool flag);
    // 1 to 4 bars from dBm.
    static int GetWifiSignalIndicator(double signal);
    // "G1 X10.0 F3000.0\n".
    static QByteArray GenerateJogCommand(char axis, float dis, float speed);
    // 32-byte key of the slicing-profile scrambler from its 16-byte constant.
    static void GetXORKEY(unsigned char *keyBuf, const unsigned char *guid, int filesize);

    // ---- Network and device queries ----

    // True when str is a dotted-quad IPv4 address (leading zeros allowed).
    static bool CheckIPValid(QString str);
    // A dotted quad in plain decimal ("192.168.001.010" is "192.168.1.10");
    // the text must have passed CheckIPValid.
    static QString PlainIPAddress(const QString &quad);
    // Address, netmask and default gateway of a network interface ("eth0").
    // GetNetworkIP returns 1 when result was set, 0 otherwise.
    static int GetNetworkIP(const char *net_dev, QString &result);
    static bool GetNetworkMask(const char *net_dev, QString &result);
    // Gateway of the first route of net_dev with a non-zero gateway; true
    // with an empty result when there is none, false when the routing
    // table cannot be read.
    static bool GetNetworkGateway(const char *net_dev, QString &result);
    // The first two name servers of the resolver configuration; an output
    // whose server is not found keeps its value.
    static bool GetNetworkDNS(QString &result1, QString &result2);
    // Camera device paths ("/dev/video0") known to the kernel and present
    // in "/dev/", in the name order of "/dev/".
    static QStringList GetAvaliableCameraDevices();
    // Display name of a camera device ("/dev/video0" is "Camera-1").
    static QString GetCameraName(QString cameraPath);
    // Hand the whole buffer to the socket's write; sent bytes leave the
    // buffer. Returns the number of bytes the socket accepted.
    static int SendBuffer(QTcpSocket *socket, QByteArray &buffer);
    static int SendBuffer(QLocalSocket *socket, QByteArray &buffer);
    // Run a command to its end without a shell, through the platform seam's
    // process runner: the program comes first, named by its device path
    // (such as TOOL_IFCONFIG). The text form splits its arguments by
    // QProcess::splitCommand (double quotes group), so shell syntax reaches
    // the program as text.
    static void RunCommandBlocked(QString cmd);
    static void RunCommandBlocked(const QString &program, const QStringList &args);
};

#endif // UTILITY_H
