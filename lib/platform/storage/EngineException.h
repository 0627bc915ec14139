#pragma once

#include "EngineError.h"
#include "RunError.h"

namespace platform {

// Failure of an operation on an open database. number()/description() as EngineError.
class EngineException : public RunError {
public:
    explicit EngineException(const EngineError &error);
    const EngineError &error() const { return m_error; }

private:
    EngineError m_error;
};

}  // namespace platform
