#include "ReasonNotice.h"

#include <QLabel>

#include "ResultLinesOverlay.h"

namespace waldci {

namespace {

// A static text for a screen reader that draws nothing, so that nothing on
// the window changes; it has a place and a size, so that a screen reader
// takes it for shown.
class UndrawnText : public QLabel {
 public:
  UndrawnText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    adjustSize();
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {}
};

}  // namespace

ReasonNotice::ReasonNotice(QWidget* surface, const QString& reason) : QWidget(surface) {
  hide();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(ResultAnnouncementName());
  const auto* text = new UndrawnText(reason, this);
  setGeometry(QRect(kResultLinePositions[0], text->size()));
}

}  // namespace waldci
