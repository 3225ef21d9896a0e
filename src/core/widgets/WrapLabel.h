#pragma once
// A label that keeps its text on one line while there is room and wraps it
// when its place gets narrower, instead of cutting it.

#include <QLabel>

class TWrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWrapLabel(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
};
