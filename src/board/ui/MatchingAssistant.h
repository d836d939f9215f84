#pragma once
// The matching assistant of the photo work on the boards: the panel
// fraGazoFile that tells the user, while a photo is matched to the pitch,
// the whole procedure, the next click, the progress of the four pairs, and
// offers "やり直し" and "中止".
class QRect;
class QWidget;

namespace kv {

class BoardForm;

// Builds the assistant (hidden) into form at r and loads its controls into
// board: a wide, low r lays it out as a bar (the procedure on the left, the
// progress and the buttons on the right), a narrow r as a box.
void BuildMatchingAssistant(QWidget* form, BoardForm* board, const QRect& r);

}  // namespace kv
