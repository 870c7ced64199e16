#pragma once

#include "videoschrank/ThumbnailLoader.h"
#include "videoschrank/ThumbnailStore.h"

#include <QListWidget>
#include <QObject>
#include <QPointer>

class CoverZoomView;
class QLabel;
struct AppContext;

// The cover wall of TabVideoSchrank: one item per file cover/*.jpg in the
// image grid AdvSmoothImageListBox1, thumbnails loaded in the background, an
// information box about the selected cover at the bottom of the grid, and the
// enlarged view on double-click. It reads the cover folder only.
class TVideoSchrank : public QObject {
    Q_OBJECT
public:
    // Takes over the drawing, hints, selection and double-click of the grid.
    TVideoSchrank(QListWidget* AdvSmoothImageListBox1, const AppContext& context, QObject* parent = nullptr);
    ~TVideoSchrank() override;

    // Rebuilds the wall from the cover folder (the extension matched in any
    // case, in the file system's order, folders skipped), starts the
    // thumbnails in the background, and selects item 0 with its information.
    void LoadImages();

    // Fills the information box for the item: film name, resolution, the
    // file's date and size, and the red closing line, in the UI language.
    void ShowSelectedInTopLayer(int itemindex);

    // Grid events.
    void AdvSmoothImageListBox1ItemSelect(int itemindex);
    QString AdvSmoothImageListBox1ItemHint(int itemindex) const;
    void AdvSmoothImageListBox1ItemDblClick(int itemindex);

    // What the tests and the page look at.
    QListWidget* grid() const { return grid_; }
    QLabel* topLayer() const { return topLayer_; }
    QString topLayerText() const;
    CoverZoomView* zoomView() const { return zoom_; }
    QString itemPath(int itemindex) const;
    QSize itemFullSize(int itemindex);
    const ThumbnailStore& thumbnails() const { return store_; }
    bool thumbnailsLoading() const { return loader_.isRunning(); }

signals:
    // Every thumbnail of the last LoadImages is in.
    void thumbnailsFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void configureGrid();
    void placeTopLayer();
    void preferVisibleItems();
    void thumbnailLoaded(int index, const ThumbnailLoader::Thumbnail& thumbnail);

    QPointer<QListWidget> grid_;
    const AppContext& context_;
    ThumbnailStore store_;
    ThumbnailLoader loader_;
    QLabel* topLayer_ = nullptr;
    CoverZoomView* zoom_ = nullptr;
};
