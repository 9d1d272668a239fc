#pragma once
// What a refused second copy shows: its message, under the toolkit's default title.

#include "texts/app_texts.h"
#include "texts/version.h"

#include <QString>

namespace torvanel::app {

// The message of a copy started while another one runs (the trailing blank belongs to it).
inline const QString kRefusalText =
    QString::fromStdString(texts::fill(texts::kAlreadyRunning, {version::kProgram}));

// The default title of a program file: the file's name without its folder, cut at its
// first dot, every character after the first in lower case ("/opt/CALC.EXE" gives "Calc").
QString defaultTitle(const QString& programFile);

} // namespace torvanel::app
