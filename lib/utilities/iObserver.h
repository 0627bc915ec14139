#pragma once
// iObserver: the party of the observer pair (see iObservable.h) that is told of a change.
// The library's own class carries no behaviour: obsUpdate returns at once. It is a base for
// classes that implement the protocol.

#include "Variant.h"

class iObserver {
public:
    virtual ~iObserver();
    virtual void obsUpdate(Variant &p_varDatos);
};
