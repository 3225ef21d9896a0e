#pragma once
// The page of the tree's root entry: how to begin, and the list of the
// instrument models this version supports.

#include "core/page/prUnit.h"

class QPlainTextEdit;

class TCompForm : public TprForm {
    Q_OBJECT
public:
    TCompForm(TprNode& node, QWidget* host);

    // The models, one line each, in the order the page lists them.
    static const QStringList& SupportedModels();

private:
    QPlainTextEdit* mMain;
};

// The page factory of the root entry.
QWidget* MakeCompPage(TprNode& node, QWidget* host);
