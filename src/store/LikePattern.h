#pragma once
// Patterns for SQL LIKE ... ESCAPE '\': outside text goes in as a bound value
// in which %, _ and \ match only themselves.
#include <QString>

namespace kv {

// The text with every %, _ and \ escaped by a backslash.
QString LikeEscaped(const QString& text);
// A pattern in which "*" stands for any run of characters (also none); every
// other character matches only itself.
QString LikeFromWildcard(const QString& pattern);
// Matches every text that contains word.
QString LikeContaining(const QString& word);

}  // namespace kv
