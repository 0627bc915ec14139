#pragma once
// iObservable: the party of the observer pair that keeps observers (iObserver) under keys and
// tells them of a change. The library's own class carries no behaviour: every member returns
// at once, no observer is kept or called. It is a base for classes that implement the
// protocol; such a class decides what keys mean, in which order observers are told and how
// the changed mark is used.

#include "Variant.h"
#include "iObserver.h"

#include <QString>
#include <cstdint>

class iObservable {
public:
    virtual ~iObservable();
    virtual void addObserver(iObserver &p_obs, QString p_strClave);
    virtual void deleteObserver(iObserver &p_obj, QString p_strClave);
    virtual void deleteObservers();
    // Always 0 here.
    virtual int16_t countObserver();
    virtual void setChanged();
    virtual void clearChanged();
    // Always false here.
    virtual bool hasChanged();
    virtual void notifyObservers(Variant &p_varDatos);
};
