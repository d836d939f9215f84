/*
 * Hands the parent to QWidget, which then owns the viewport.
 */
#include "board/ui/PitchViewport.h"

namespace kv {

PitchViewport::PitchViewport(QWidget* parent) : QWidget(parent) {}

}  // namespace kv
