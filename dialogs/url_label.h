#pragma once
// A label that shows a web link: blue bold text, red while the pointer is
// over it, a hand cursor; a left click emits clicked(). What a click opens is
// decided by the window that owns the label.
#include <QLabel>

namespace cs::gui {

class UrlLabel : public QLabel {
  Q_OBJECT
 public:
  explicit UrlLabel(QWidget* parent = nullptr);

  // The address behind the label; the caption is set on its own with setText.
  const QString& Url() const { return url_; }
  void SetUrl(const QString& url) { url_ = url; }

 signals:
  void Clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetHovered(bool hovered);

  QString url_;
};

}  // namespace cs::gui
