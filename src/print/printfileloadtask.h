#ifndef PRINTFILELOADTASK_H
#define PRINTFILELOADTASK_H

// Loads and indexes a print file off the user-interface thread, for a new
// print or for a resume after a power loss, and reports the outcome with
// one loadResult followed by taskFinished.

#include "powerlossfile.h"

#include <QString>
#include <QThread>

class GCodeFile;

class PrintFileLoadTask : public QThread
{
    Q_OBJECT

public:
    explicit PrintFileLoadTask(QObject *parent = nullptr);

    // Called on the creating thread before the task's thread starts.
    void SetFilePtr(GCodeFile *filePtr);
    void SetFileName(QString filename);
    void SetRecoverTask(PowerLossFile &file, int preheatTemp);

public slots:
    void processLoop();

signals:
    void loadResult(bool ok, bool isRecover, int temperature);
    void taskFinished();

private:
    void finish(bool ok);

    GCodeFile *printFileObj;   // shared, not owned
    QString gcodeName;
    PowerLossFile powerFile;
    bool isRecoverTask;
    int32_t preHeatAfterRecoveryTemperature;
};

#endif // PRINTFILELOADTASK_H
