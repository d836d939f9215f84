#pragma once
// Text helpers for stored texts: a single blank stands for "no text", and
// stored user texts hold no apostrophes or double quotes.
#include <QString>
#include <optional>

namespace kv {

// Trims blanks, turns every apostrophe and double quote into a blank; an
// empty result becomes one blank.
QString SqlSafeText(const QString& text);
// Trims blanks; empty or missing becomes one blank.
QString TrimOrBlank(const std::optional<QString>& text);
inline QString TrimOrBlank(const QString& text) { return TrimOrBlank(std::optional<QString>(text)); }
// True (after the message "データを数値で入力してください。") when the trimmed
// input is not a number; false otherwise.
bool NotNumericWarn(const QString& text);
// A question about one scene, headed by the scene's trimmed name in 「」 on a
// line of its own: 「名前」, a line break, then the question.
QString SceneQuestion(const QString& sceneName, const QString& question);

}  // namespace kv
