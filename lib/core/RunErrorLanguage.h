#pragma once
// The language of RunError's standard descriptions: "E" Basque, anything else Castilian (the
// start). The programs set it with the language of their boxes.

#include <QString>

void setRunErrorLanguage(const QString &language);
