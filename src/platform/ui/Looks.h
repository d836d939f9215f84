#pragma once
// Looks shared by the windows that the style does not give by itself.
class QAbstractButton;
class QAbstractSpinBox;
class QColor;
class QWidget;

namespace kv {

// Fills a control with a back colour: its window, its entry field and, for a
// button or a drop-down list, its face. A window or panel does not hand it
// down as the face of the buttons on it.
void SetBack(QWidget* w, const QColor& c);
// Gives a control a text colour: its caption, its entry text and, for a
// button or a drop-down list, its button text (not handed down to the
// buttons on a window or panel either).
void SetFore(QWidget* w, const QColor& c);

// A control on a dark window (a spin box, a scroll bar, a combo box) given
// back the standard colours of its face and of what is drawn on it: the
// style draws its arrows in the caption colour, which a dark window sets
// light, on a light face (or in a dark button text on a face a dark panel
// made dark), so they would not be seen.
void StandardFace(QWidget* w);

// An up-down beside its text box: a spin box that shows its two arrows and
// no entry field of its own. It is narrowed from the right, staying beside
// the text box on its left, until the style's arrows begin at its left edge,
// so that no strip of the empty entry field shows beside them. Called once
// the box is placed (and again whenever it is placed anew).
void ArrowsOnly(QAbstractSpinBox* upDown);

// An option button or check box on a dark window background: its indicator
// is drawn dark with a light rim and a light mark, so the chosen option shows
// the filled mark and the others an empty ring (a light indicator on a dark
// window reads the other way round).
void DarkBackIndicator(QAbstractButton* button);

// Makes the application's style draw the box of every check box and the
// ring of every option button so that it stands out from what lies around
// it: where neither the box's rim nor its fill would differ from the
// control's window colour by 3 : 1 (the style's rim is a light shade of that
// colour, so a box on a plain grey or a coloured back of its own is barely
// seen), the rim is drawn dark on a light fill, light on a dark one; where
// neither an option button's ring nor its fill would differ by 3 : 1 from
// the colour behind the button (its own row's or its panel's), the ring is
// drawn in a grey that does. Boxes and rings that already read, such as
// those on the dark windows, are drawn as the style draws them. Made once,
// right after the application object.
void UseReadableCheckBoxes();

// A widget that moves is painted again where it was and where it lands,
// never copied there from the window's surface. The copy is Qt's shortcut
// for a moving widget no other one lies over; on the boards, after players
// had moved that way, the next paint of the pitch picture went over the
// panels lying on it (the photo bar, the matching readout) and left them
// unseen until each was painted again. Made before any widget moves (the
// setting is read once, at the first move).
void RepaintMovedWidgets();

// Puts the image the Fusion style draws every group-box frame from into Qt's
// pixmap cache, read by the built-in PNG reader alone. Left to the style, the
// image is loaded by file name, which first loads every image-format plugin
// (GIF, ICO, JPEG with its library) to ask whether it reads the file: four
// libraries and a few milliseconds before the first window with a frame can
// paint. The image goes in under the key the style's load looks for (the
// file's path, time and size); should that key ever differ, the style loads
// the image itself as before.
void PreloadStyleImages();

}  // namespace kv
