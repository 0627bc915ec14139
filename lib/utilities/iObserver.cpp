#include "iObserver.h"

iObserver::~iObserver() = default;

void iObserver::obsUpdate(Variant &) {}
