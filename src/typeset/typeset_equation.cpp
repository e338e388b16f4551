#include "typeset_equation.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <algorithm>
#include <map>
#include <utility>

#include "equation_walk.h"
#include "text_forms.h"

namespace pelworth {

namespace {

// Space on each side of "＝" and of a binary sign, in ems.
constexpr qreal kThickSpace = 5.0 / 18;
constexpr qreal kMediumSpace = 4.0 / 18;

QString qtext(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The outline of `text` in `font` as the device draws it, relative to the baseline: the
// glyphs' own shapes, where the font's bounding boxes may say more or less than the ink.
QRectF outline(const QFont& font, const QPaintDevice* device, const QString& text) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const qreal scale =
        device != nullptr ? QFontMetricsF(font, device).ascent() / QFontMetricsF(font).ascent() : 1;
    const QRectF bounds = path.boundingRect();
    return {bounds.topLeft() * scale, bounds.size() * scale};
}

// What a layout takes from a font at a resolution, relative to the baseline: the heights
// of the glyphs' outlines, which are slow to make, and the widths of the runs of text, which
// are slow to shape. Every equation of a sheet needs the same few: they are measured once.
struct Face {
    qreal axis = 0;  // the middle of "＝"
    qreal bracketAscent = 0;
    qreal bracketDescent = 0;
    // Round digits overshoot the cap height and the baseline a little: a fraction's bar keeps
    // its distance from their ink, not from the font's nominal heights.
    qreal digitAscent = 0;
    qreal digitDescent = 0;

    // A run's advance, and its ink across from the side bearings of its first and last glyph.
    struct Run {
        qreal advance = 0;
        qreal inkLeft = 0;
        qreal inkRight = 0;
    };
    QHash<QString, Run> runs[2];  // upright, italic
};

Face& faceOf(const QFont& font, const QPaintDevice* device) {
    thread_local std::map<std::pair<QString, int>, Face> known;
    const std::pair key{font.key(), device != nullptr ? device->logicalDpiY() : 0};
    if (const auto found = known.find(key); found != known.end()) return found->second;
    const QRectF brackets = outline(font, device, QStringLiteral("()"));
    const QRectF digits = outline(font, device, QStringLiteral("0123456789"));
    const qreal capHeight =
        (device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font)).capHeight();
    Face face{-outline(font, device, QStringLiteral("＝")).center().y(),
              -brackets.top(),
              brackets.bottom(),
              std::max(-digits.top(), capHeight),
              std::max<qreal>(digits.bottom(), 0),
              {}};
    return known.emplace(key, std::move(face)).first->second;
}

// A piece of the layout, relative to the left end of its own baseline (y grows downwards).
// Ascent and descent are those of the ink: digits and x reach the cap height and stand on
// the baseline; brackets reach above and below.
struct Box {
    std::vector<TypesetEquation::Text> texts;
    std::vector<QRectF> bars;
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;

    // Puts `other` after what is here, its baseline `rise` above this one.
    void append(const Box& other, qreal rise = 0) {
        const QPointF shift(width, -rise);
        for (TypesetEquation::Text text : other.texts) {
            text.at += shift;
            text.ink.translate(shift);
            texts.push_back(std::move(text));
        }
        for (const QRectF& bar : other.bars) bars.push_back(bar.translated(shift));
        width += other.width;
        ascent = std::max(ascent, other.ascent + rise);
        descent = std::max(descent, other.descent - rise);
    }
    void space(qreal amount) { width += amount; }
};

// Lays the equation out box by box as the walk hands over its pieces. Each term of a side,
// each bracket, each numerator and the right side are boxes of their own, put together once
// they are complete; the open ones wait on a stack, the line itself at the bottom.
class Typesetter {
  public:
    Typesetter(const QFont& font, const QFont& italic, const QPaintDevice* device)
        : font_(metricsOf(font, device)),
          italic_(metricsOf(italic, device)),
          face_(&faceOf(font, device)) {
        rule_ = std::max<qreal>(font_.lineWidth(), 1);
        em_ = font_.height();
    }

    qreal axis() const { return face_->axis; }

    Box equation(const Equation& equation) {
        open_.assign(1, Box());  // the line, on which the left side is set
        walkEquation(equation, *this);
        close();  // the right side
        return std::move(open_.back());
    }

    // The pieces of the walk, in reading order.
    void beginTerm(Place /*place*/) { open_.emplace_back(); }
    void endTerm() { close(); }
    // A unary minus against a first term, a binary sign between terms.
    void sign(std::string_view sign, Place place) {
        if (place == Place::first) {
            current().append(text(sign));
        } else {
            binary(current(), sign);
        }
    }
    // A term after its sign: "3x", "0.5x", "x", "7".
    void monomial(std::string_view digits, bool x) {
        Box box;
        if (!digits.empty()) box.append(text(digits));
        if (x) {
            box.append(text("x", true));
            // An italic x leans into whatever follows it.
            box.space(0.05 * em_);
        }
        current().append(box);
    }
    void openBracket(std::string_view factor) {
        open_.emplace_back();
        if (!factor.empty()) current().append(text(factor));
        current().append(text("("));
        open_.emplace_back();  // the terms inside
    }
    void closeBracket() {
        close();
        current().append(text(")"));
        close();
    }
    void beginFraction(const Fraction& /*fraction*/) {
        // A sign before a fraction keeps clear of its bar.
        if (!current().texts.empty()) current().space(0.08 * em_);
        open_.emplace_back();  // the numerator
    }
    void endFraction(const Fraction& /*fraction*/, std::string_view denominator) {
        const Box numerator = take();
        current().append(fraction(numerator, text(denominator)));
        // And what follows it (an x, "＝") keeps clear of it too: the proportional faces
        // bring no side bearings that would.
        current().space(0.08 * em_);
    }
    void equals() {
        relation(current(), kEquals);
        open_.emplace_back();  // the right side
    }

  private:
    static QFontMetricsF metricsOf(const QFont& font, const QPaintDevice* device) {
        return device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
    }

    Box& current() { return open_.back(); }
    Box take() {
        Box box = std::move(open_.back());
        open_.pop_back();
        return box;
    }
    // Puts the innermost open box, now complete, after what its enclosing box holds.
    void close() {
        const Box box = take();
        current().append(box);
    }

    Box text(std::string_view utf8, bool italic = false) const {
        const QString shown = qtext(utf8);
        QHash<QString, Face::Run>& runs = face_->runs[italic ? 1 : 0];
        auto run = runs.constFind(shown);
        if (run == runs.constEnd()) {
            const QFontMetricsF& metrics = italic ? italic_ : font_;
            const qreal advance = metrics.horizontalAdvance(shown);
            run = runs.insert(shown, {advance, metrics.leftBearing(shown.front()),
                                      advance - metrics.rightBearing(shown.back())});
        }
        Box box;
        box.width = run->advance;
        const bool bracket = utf8.find_first_of("()") != std::string_view::npos;
        box.ascent = bracket ? face_->bracketAscent : face_->digitAscent;
        box.descent = bracket ? face_->bracketDescent : face_->digitDescent;
        box.texts.push_back(
            {QPointF(0, 0), shown, italic,
             QRectF(QPointF(run->inkLeft, -box.ascent), QPointF(run->inkRight, box.descent))});
        return box;
    }

    // "＝" and a binary sign with room on both sides, as a textbook sets them: a thick space
    // (5/18 em) around the relation, a medium one (4/18 em) around the sign, as TeX does. The
    // proportional face's signs bring little side bearing of their own.
    void relation(Box& line, std::string_view sign) const {
        line.space(kThickSpace * em_);
        line.append(text(sign));
        line.space(kThickSpace * em_);
    }
    void binary(Box& line, std::string_view sign) const {
        line.space(kMediumSpace * em_);
        line.append(text(sign));
        line.space(kMediumSpace * em_);
    }

    // The bar is a solid rule of the font's line width centred on the axis, a little wider
    // than the wider of numerator and denominator; each is centred on it by its ink (a face
    // whose figures share one width sets a "1" off the middle of its advance), a gap of at
    // least twice the rule's thickness away.
    Box fraction(const Box& numerator, const Box& denominator) const {
        const qreal overhang = 0.12 * em_;
        const qreal gap = std::max(2.5 * rule_, 0.12 * em_);
        const auto [numeratorLeft, numeratorRight] = inkSpan(numerator);
        const auto [denominatorLeft, denominatorRight] = inkSpan(denominator);
        const qreal barWidth =
            std::max(numeratorRight - numeratorLeft, denominatorRight - denominatorLeft) +
            2 * overhang;
        const qreal barTop = face_->axis + rule_ / 2;
        const qreal barBottom = face_->axis - rule_ / 2;

        Box box;
        box.width = (barWidth - numeratorRight - numeratorLeft) / 2;
        box.append(numerator, barTop + gap + numerator.descent);
        box.width = (barWidth - denominatorRight - denominatorLeft) / 2;
        box.append(denominator, barBottom - gap - denominator.ascent);
        box.width = barWidth;
        box.bars.emplace_back(0, -barTop, barWidth, rule_);
        return box;
    }

    // From the left of the box's first ink to the right of its last.
    static std::pair<qreal, qreal> inkSpan(const Box& box) {
        std::pair<qreal, qreal> span{box.width, 0};
        for (const TypesetEquation::Text& text : box.texts) {
            span = {std::min(span.first, text.ink.left()), std::max(span.second, text.ink.right())};
        }
        return span;
    }

    QFontMetricsF font_;
    QFontMetricsF italic_;
    Face* face_;  // shared by every equation in the font
    qreal rule_ = 1;
    qreal em_ = 1;
    std::vector<Box> open_;  // the boxes begun and not yet complete, innermost last
};

}  // namespace

TypesetEquation::TypesetEquation(const Equation& equation, const QFont& font,
                                 const QPaintDevice* device)
    : font_(font), italic_(font) {
    italic_.setItalic(true);
    Typesetter typesetter(font_, italic_, device);
    Box line = typesetter.equation(equation);
    texts_ = std::move(line.texts);
    bars_ = std::move(line.bars);
    width_ = line.width;
    ascent_ = line.ascent;
    descent_ = line.descent;
    axis_ = typesetter.axis();
}

void TypesetEquation::draw(QPainter& painter, QPointF origin) const {
    painter.save();
    for (const Text& text : texts_) {
        painter.setFont(text.italic ? italic_ : font_);
        painter.drawText(origin + text.at, text.text);
    }
    const QBrush ink = painter.pen().brush();
    for (const QRectF& bar : bars_) painter.fillRect(bar.translated(origin), ink);
    painter.restore();
}

}  // namespace pelworth
