# Copies SOURCE to TARGET only when TARGET does not exist.
if(NOT EXISTS "${TARGET}" AND EXISTS "${SOURCE}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
