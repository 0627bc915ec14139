#include "iObservable.h"

iObservable::~iObservable() = default;

void iObservable::addObserver(iObserver &, QString) {}

void iObservable::deleteObserver(iObserver &, QString) {}

void iObservable::deleteObservers() {}

int16_t iObservable::countObserver() { return 0; }

void iObservable::setChanged() {}

void iObservable::clearChanged() {}

bool iObservable::hasChanged() { return false; }

void iObservable::notifyObservers(Variant &) {}
