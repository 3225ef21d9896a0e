#pragma once
// The node of an instrument whose type code is not in the catalogue.

#include "core/nodes/prNode.h"

class TprDevice : public TprNode {
    Q_OBJECT
public:
    explicit TprDevice(QObject* owner = nullptr) : TprNode(owner) {}
    quint32 Address = 0;
};
