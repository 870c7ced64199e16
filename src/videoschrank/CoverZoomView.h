#pragma once

#include <QImage>
#include <QWidget>

// The enlarged view of one cover, drawn above the wall: the picture as large
// as the wall allows with its aspect ratio kept, on a darkened background. A
// click or Escape closes it.
class CoverZoomView : public QWidget {
    Q_OBJECT
public:
    explicit CoverZoomView(QWidget* wall);

    // Reads the picture scaled to fit the wall (a huge picture is not decoded
    // at full size) and shows the view over the given area.
    void showPicture(const QString& path, const QRect& area);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage picture_;
};
