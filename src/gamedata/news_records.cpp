/*
 * A message counts as read when it is older than the newsread cutoff or its id is listed in
 * newsseen; the other messages are counted.
 */
#include "gamedata/news_records.h"

#include <algorithm>

namespace halvrost {

bool NewsReadState::has_read(const NewsItem& item) const {
    return item.date < newsread || std::find(newsseen.begin(), newsseen.end(), item.id) != newsseen.end();
}

int count_unread_news(const std::vector<NewsItem>& items, const NewsReadState& state) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [&](const NewsItem& item) { return !state.has_read(item); }));
}

}  // namespace halvrost
