#pragma once

#include <QImage>
#include <QWidget>

// A black panel that shows the frames a player hands it, scaled into the
// panel with their proportions kept. It knows nothing of the player: frames
// arrive on the user-interface thread, so nothing here needs a lock.
class VideoPanel : public QWidget {
    Q_OBJECT
public:
    explicit VideoPanel(QWidget* parent = nullptr);

    void showFrame(const QImage& frame);
    // Back to black, as before the first frame.
    void clear();
    const QImage& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};
