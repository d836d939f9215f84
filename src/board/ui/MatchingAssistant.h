#pragma once
// The matching assistant of the photo work on the boards: the panel
// fraGazoFile that tells the user, while a photo is matched to the pitch,
// the whole procedure, the next click, the progress of the four pairs, and
// offers "やり直し" and "中止".
class QRect;
class QWidget;

namespace kv {

class BoardForm;

// Builds the assistant (hidden) into form at r, a bar about 1000 x 110
// pixels, and loads its controls into board: the procedure and the next
// click on the left, the progress and the buttons on the right.
void BuildMatchingAssistant(QWidget* form, BoardForm* board, const QRect& r);

}  // namespace kv
