#pragma once
// Qt's own texts (the file dialogs, their question before a file is replaced, the standard
// buttons) in the program's language: Qt's Russian translations, from the folder Qt's
// installation names. Loaded once, when the first window that shows such dialogs opens;
// without the translations the texts stay Qt's own.

namespace torvanel::ui {

void loadQtTranslations();

} // namespace torvanel::ui
