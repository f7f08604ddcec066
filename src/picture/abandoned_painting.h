// A painting cut short by memory that was refused.
#pragma once

#include <QPaintEngine>
#include <QPainter>
#include <exception>

namespace vorn {

// Qt's PDF engine lets the std::bad_alloc of an allocation it was refused out
// of QPainter::end() or of a new page, half way through writing. A painter
// still active would then end the painting again as it goes, write again and
// throw again from its destructor, which ends the program. Declared right
// after the painter's begin(), this marks the engine inactive while an
// exception leaves, before the painter goes, so that the exception reaches
// the caller and the half-written output is given up.
class AbandonPaintingOnThrow {
 public:
  explicit AbandonPaintingOnThrow(QPainter& painter) : painter_(painter) {}
  ~AbandonPaintingOnThrow() {
    if (std::uncaught_exceptions() > exceptions_ && painter_.isActive())
      painter_.paintEngine()->setActive(false);
  }
  AbandonPaintingOnThrow(const AbandonPaintingOnThrow&) = delete;
  AbandonPaintingOnThrow& operator=(const AbandonPaintingOnThrow&) = delete;

 private:
  QPainter& painter_;
  const int exceptions_ = std::uncaught_exceptions();
};

}  // namespace vorn
