/*
 * Replaces Qt's process-wide message handler during its lifetime and stores the text of each
 * message, whatever its level. The static handler reaches the object through one shared pointer,
 * so only one capture may live at a time. Messages are not passed on to the previous handler.
 */
#ifndef KWQ_LOGCAPTURE_H
#define KWQ_LOGCAPTURE_H

// Collects the debug log of the code under test while it lives.

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    LogCapture()
    {
        // Set before the handler is installed, so that the first message already finds its object.
        instance() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // The lines that begin with `tag` and a blank, without them.
    QStringList tagged(const QString &tag) const
    {
        QStringList out;
        // Works on a copy, so the lock is not held while filtering. Tag "NET" turns "NET up" into
        // "up" and skips "NETX up".
        for (const QString &line : lines())
            if (line.startsWith(tag + QLatin1Char(' ')))
                out << line.mid(tag.size() + 1);
        return out;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

private:
    static LogCapture *&instance()
    {
        static LogCapture *current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (LogCapture *c = instance()) {
            QMutexLocker lock(&c->m_mutex);
            c->m_lines << message;
        }
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

#endif // KWQ_LOGCAPTURE_H
