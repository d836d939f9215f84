#pragma once
// The hidden window that holds the icon store. Loading it builds every image
// list (IconStoreMake); it is never shown and is unloaded with the other
// windows at program end.
#include <QWidget>

namespace kv {

class frmGraphic : public QWidget {
    Q_OBJECT
public:
    explicit frmGraphic(QWidget* parent = nullptr);
};

}  // namespace kv
