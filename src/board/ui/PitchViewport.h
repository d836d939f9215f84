#pragma once
// The window onto a board's pitch picture: a fixed area of the board (the
// visible pitch area) that holds the pitch picture and the play picture and
// clips them. At the larger pitch-size steps the picture is bigger than this
// area; the board's scroll bars move it inside the viewport, so it never lies
// over the board's other controls.
//
// The shared board code keeps working in the board's coordinates: the
// picture's place on the board is read and set through BoardForm's
// PictureOrigin and MovePicture.
#include <QWidget>

namespace kv {

class PitchViewport : public QWidget {
    Q_OBJECT
public:
    explicit PitchViewport(QWidget* parent = nullptr);
};

}  // namespace kv
