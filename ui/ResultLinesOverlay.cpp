#include "ResultLinesOverlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>

namespace waldci {

namespace {

// A line drawn in `font` and `color` on white, its cell as wide as its text
// and as high as the font's character cell.
QLabel* LineLabel(const QString& text, const QFont& font, const QColor& color, QPoint topLeft,
                  QWidget* overlay) {
  auto* label = new QLabel(text, overlay);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
  const QFontMetrics metrics(font, label);
  label->setGeometry(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())));
  return label;
}

}  // namespace

QString ResultAnnouncementName() {
  return QObject::tr("Result");
}

ResultLinesOverlay::ResultLinesOverlay(const QScrollArea& clientArea, const ResultLines& lines,
                                       const QFont& font, const QColor& color)
    : QWidget(clientArea.widget()), viewport_(*clientArea.viewport()) {
  hide();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // The visible part of the content: where it stands in the viewport.
  setGeometry(QRect(-parentWidget()->pos(), viewport_.size()));
  inSight_ = rect();
  setAccessibleName(ResultAnnouncementName());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineLabel(QString::fromLatin1(lines[i].data(), static_cast<qsizetype>(lines[i].size())), font,
              color, kResultLinePositions[i], this);
  }
  parentWidget()->installEventFilter(this);
  raise();
}

bool ResultLinesOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Move) keepWhatIsInSight();
  return QWidget::eventFilter(watched, event);
}

void ResultLinesOverlay::keepWhatIsInSight() {
  const QRect visible(-parentWidget()->pos() - pos(), viewport_.size());
  inSight_ &= visible;
  // A line wholly gone is gone for a screen reader too.
  for (QLabel* line : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!inSight_.intersects(line->geometry())) line->hide();
  }
  // An empty mask would be no mask: with nothing left, nothing shows.
  if (inSight_.isEmpty())
    hide();
  else
    setMask(inSight_);
}

}  // namespace waldci
