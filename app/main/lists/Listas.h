#pragma once
// The list windows as the rest of the program reaches them: the main window opens the
// declarant and declaration lists through its factories, so that the shell does not link the
// lists. The program calls RegistrarListas once at start-up, before the main window is built.

namespace listas {

void RegistrarListas();

}  // namespace listas
