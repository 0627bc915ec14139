/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "StorageReader.h"

StorageReader::~StorageReader() = default;
