#ifndef KWQ_PROGRESSSCREEN_H
#define KWQ_PROGRESSSCREEN_H

// The progress screen (each program's PaintWidget builds on it): a header
// band with the title, optional extra lines, the status text and the bar.
// It paints the canvas of the layout flag, turned onto the 1024 x 600
// widget for the rotated layout (canvas (x, y) on widget (y, 600 - x)).

#include "progressframe.h"
#include "ui/progressbar.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace kwqprogress {

class ProgressScreen : public QWidget
{
    Q_OBJECT

public:
    ProgressScreen(const ProgressProfile &profile, QWidget *parent);
    ~ProgressScreen() override;

    // Paint the whole widget (what paintEvent does), and the canvas alone
    // in canvas coordinates.
    void paint(QPainter &painter);
    void paintCanvas(QPainter &painter);

    // The status text shown now, translated.
    QString statusText() const;
    bool isPortrait() const;

signals:
    void triggerClose();

public slots:
    void onFinishedStage();

protected:
    // Show the outcome with a full bar and ask to close after the delay
    // (the program's result slot calls it).
    void showResult(bool result);
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct ProgressInspector;

    void initUI();
    void onProgressStep();

    ProgressProfile profile;
    RectProgressBar progressUpdate;
    QFont tab1_numberFont;
    QTimer progressTimer;
    QTimer closeTimer;
    bool resultOK = false;
    bool isFinished = false;
};

} // namespace kwqprogress

#endif // KWQ_PROGRESSSCREEN_H
