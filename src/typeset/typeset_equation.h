#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "equation_model.h"

namespace pelworth {

// An equation laid out as a textbook prints it: fractions with solid bars on the math axis,
// numerator and denominator centred over and under them, space around the binary signs, an
// italic x. Every size comes from the font's metrics on the device that will draw it, and
// every number is drawn as text, so that it stays selectable in a PDF.
class TypesetEquation {
  public:
    // `device` fixes the resolution of the metrics (a PDF writer, an image); none: the screen.
    TypesetEquation(const Equation& equation, const QFont& font,
                    const QPaintDevice* device = nullptr);

    const QFont& font() const { return font_; }  // of all but the italic x
    qreal width() const { return width_; }
    qreal ascent() const { return ascent_; }    // above the baseline
    qreal descent() const { return descent_; }  // below the baseline
    qreal axis() const { return axis_; }        // height of the centre of "＝" above the baseline

    // Draws with the left end of the baseline at `origin`, in the painter's pen colour.
    void draw(QPainter& painter, QPointF origin) const;

    // What is drawn, relative to the left end of the baseline (y grows downwards).
    struct Text {
        QPointF at;  // left end of the text's baseline
        QString text;
        bool italic = false;
        QRectF ink;  // what the text's glyphs cover at most, from their outlines
    };
    const std::vector<Text>& texts() const { return texts_; }
    const std::vector<QRectF>& bars() const { return bars_; }

  private:
    QFont font_;
    QFont italic_;
    std::vector<Text> texts_;
    std::vector<QRectF> bars_;
    qreal width_ = 0;
    qreal ascent_ = 0;
    qreal descent_ = 0;
    qreal axis_ = 0;
};

}  // namespace pelworth
