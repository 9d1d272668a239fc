#pragma once
// Stand-ins for the message boxes and the link opener: they record what the program
// shows and opens and answer at once, as a user clicking OK would. The scripted
// sessions and the window tests use them.

#include "ui/about/links.h"
#include "ui/common/messages.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace torvanel::ui {

struct ShownMessage {
    QString title;
    QString text;
    MessageIcon icon;
};

class RecordingPresenter final : public MessagePresenter {
  public:
    void show(QWidget*, const QString& title, const QString& text, MessageIcon icon) override {
        shown.push_back({title, text, icon});
    }
    QStringList texts() const {
        QStringList all;
        for (const ShownMessage& s : shown)
            all << s.text;
        return all;
    }
    std::vector<ShownMessage> shown;
};

class RecordingOpener final : public LinkOpener {
  public:
    bool open(const QString& target) override {
        opened << target;
        return result;
    }
    QStringList opened;
    bool result = true; // what open() answers: false as if nothing could be started
};

} // namespace torvanel::ui
