#pragma once

#include <QString>

class QTreeWidget;
struct AppContext;

// The three news feeds of the start page, numbered in the order they load.
enum class FeedKind { CinemaNews = 0, Charts = 1, FilmNews = 2 };

// The working file every feed is downloaded into, and removed from again.
inline constexpr const char* FeedWorkingFile = "temp.adpheadlines.xml";
// Each download blocks the window: a dead site costs seconds, not more.
inline constexpr int FeedRequestTimeoutMs = 10000;
// No news feed comes near this; a longer one is a failure, never a full disk.
inline constexpr qint64 FeedMaxBytes = 8 << 20;

// Fills the list from the RSS 2.0 feed at the address: one row per item
// (caption the title, then the link and the description as sub-items; the
// charts keep only the title). A failed transfer is logged and leaves the
// list as it was. A transfer that leaves no file, or a document that is not
// well-formed XML, throws ProgramError with the text for the error box; the
// loading pass ends there. The working file is gone again in every case.
void loadNewsFeed(AppContext& context, const QString& address, FeedKind kind, QTreeWidget& list);
