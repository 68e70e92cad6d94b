/*
 * Gives the settings dialog's small controls their own painting and plain callbacks. Panels,
 * framed check boxes and picture buttons paint themselves from stored colours that ToQColor turns
 * into Qt colours. Edits pass typed characters through OnKeyPress, and their change and button
 * events reach the dialog through RunStep. The numeric edit's validator decides what may be typed,
 * and the edit reuses its parser to read the value back.
 */
#include "qt/uSetControls.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QValidator>
#include <algorithm>

#include "qt/shell/uApplication.h"
#include "qt/uControls.h"
#include "settings/uToolsObj.h"

namespace setdlg {

// ---- panels --------------------------------------------------------------------------------------

TRzPanel::TRzPanel(QWidget* parent, Border border) : QFrame(parent), FBorder(border) {
    // The panel paints its own background in paintEvent, so the toolkit does not fill it first.
    setAutoFillBackground(false);
}

void TRzPanel::SetColor(TColor color) {
    FColor = color;
    // Repaints at once so the new colour shows.
    update();
}

void TRzPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With no colour set, the panel takes the palette's window colour.
    const QColor fill = FColor ? ToQColor(*FColor) : palette().color(QPalette::Window);
    const QColor line = palette().color(QPalette::Mid);
    switch (FBorder) {
        case Border::FlatRounded:
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(line);
            p.setBrush(fill);
            // The half-pixel inset puts the one-pixel pen on pixel centres, so the antialiased
            // outline of radius 3 stays sharp inside the widget.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            break;
        case Border::FlatLeft:
            p.fillRect(rect(), fill);
            p.setPen(line);
            // Only the left edge gets a line, running from the top row to the bottom row.
            p.drawLine(0, 0, 0, height() - 1);
            break;
        case Border::None:
            p.fillRect(rect(), fill);
            break;
    }
}

// ---- edits ---------------------------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // No more than the settings file keeps: a longer text would come back cut, perhaps in the middle of
    // a character.
    setMaxLength(TTools::IniTextMaxChars);
    // textChanged fires for setText as well as for typing, so OnChange also runs when the dialog
    // fills the box.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) RunStep([this] { OnChange(this); });
    });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Keys that carry no text, such as arrows, skip the handler and get the default handling.
    if (!OnKeyPress || typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Each typed character goes through the handler; characters outside ASCII reach it as a
    // non-printable stand-in, so a filter that knows only ASCII swallows them.
    QString kept;
    for (QChar c : typed) {
        const char original = c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f';
        char key = original;
        OnKeyPress(this, key);
        // A key of 0 drops the character; an unchanged key keeps the original QChar, so a
        // non-ASCII character the handler leaves alone survives as itself, while a changed key
        // (say 'a' turned into 'A') is taken as that character code.
        if (key == 0) continue;
        kept += key == original ? c : QChar(static_cast<unsigned char>(key));
    }
    // When every character is swallowed, accepting the event keeps anything from being inserted.
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    // When the handler changed nothing, the original event goes on untouched.
    if (kept == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A copy with the same key, modifiers and repeat state but the kept text is handed to the line
    // edit instead.
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&changed);
}

TRzEdit::TRzEdit(QWidget* parent) : TEdit(parent) {
    setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #A0A0A0; background: white; padding: 0 1px; }"));
}

namespace {

// Plain decimal digits whose value lies in min..max. Intermediate: empty, or below min (still typing).
class TDigitsValidator : public QValidator {
public:
    TDigitsValidator(QObject* parent, int32_t min, int32_t max) : QValidator(parent), FMin(min), FMax(max) {}

    // Digits only, plain or full-width (as a Chinese input method types them); a number outside the
    // range may stand in the box: the dialog says so when it is saved, and nothing is changed silently.
    State validate(QString& input, int&) const override {
        // An empty box counts as unfinished, so it can be cleared; Value then reports Min.
        if (input.isEmpty()) return Intermediate;
        // Input longer than FMax's decimal form is refused before parsing: with FMax 999, "1000"
        // and also "0050" are rejected.
        if (input.size() > QString::number(FMax).size()) return Invalid;
        for (QChar c : input)
            if (Digit(c) < 0) return Invalid;
        const int64_t v = Parse(input);
        // With min 10 and max 60, "5" and "75" both count as unfinished and may stay in the box,
        // while "30" is acceptable.
        return v < FMin || v > FMax ? Intermediate : Acceptable;
    }

    // The digit c stands for, or -1.
    static int Digit(QChar c) {
        if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
        // Full-width digits U+FF10 to U+FF19 count as 0 to 9.
        if (c >= u'\uFF10' && c <= u'\uFF19') return c.unicode() - u'\uFF10';
        return -1;
    }

    // The value of a run of digits, saturated well above any 32-bit bound.
    static int64_t Parse(const QString& digits) {
        int64_t v = 0;
        for (QChar c : digits)
            if (Digit(c) >= 0) v = std::min<int64_t>(v * 10 + Digit(c), int64_t{1} << 40);
        return v;
    }

private:
    int32_t FMin;
    int32_t FMax;
};

}  // namespace

TRzNumericEdit::TRzNumericEdit(QWidget* parent, int32_t min, int32_t max)
    : TRzEdit(parent), FMin(min), FMax(max) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The validator is parented to the edit and is destroyed with it.
    setValidator(new TDigitsValidator(this, min, max));
}

int32_t TRzNumericEdit::Value() const {
    // Only whitespace counts as empty.
    if (text().trimmed().isEmpty()) return FMin;
    // Out-of-range text is clamped: with min 1 and max 60, "75" reads as 60.
    return static_cast<int32_t>(std::clamp<int64_t>(TDigitsValidator::Parse(text()), FMin, FMax));
}

void TRzNumericEdit::SetValue(int64_t value) {
    // Taking int64 lets a value outside the int32 range be clamped instead of wrapping; with min
    // 1, SetValue(0) shows "1".
    setText(QString::number(std::clamp<int64_t>(value, FMin, FMax)));
}

TRzButtonEdit::TRzButtonEdit(QWidget* parent) : TRzEdit(parent), FButton(new QToolButton(this)) {
    FButton->setObjectName(QStringLiteral("button"));
    FButton->setText(QStringLiteral("..."));
    FButton->setAutoRaise(true);
    FButton->setCursor(Qt::ArrowCursor);
    FButton->setFocusPolicy(Qt::NoFocus);
    // The 18-pixel right margin keeps the text from running under the button.
    setTextMargins(0, 0, 18, 0);
    connect(FButton, &QToolButton::clicked, this, [this] {
        if (OnButtonClick) RunStep([this] { OnButtonClick(this); });
    });
}

void TRzButtonEdit::resizeEvent(QResizeEvent* event) {
    TRzEdit::resizeEvent(event);
    // The button is a square one pixel inside the top and right edges: for a height of 21 it is 19
    // wide at x = width - 20.
    const int side = height() - 2;
    FButton->setGeometry(width() - side - 1, 1, side, side);
}

// ---- check boxes and buttons --------------------------------------------------------------------

TRzCheckBox::TRzCheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent) {
    // Enter and leave are handled below to repaint the box under the pointer.
    setAttribute(Qt::WA_Hover);
}

void TRzCheckBox::enterEvent(QEnterEvent* event) {
    QCheckBox::enterEvent(event);
    // Repaints so the Hot() highlight follows the pointer.
    update();
}

void TRzCheckBox::leaveEvent(QEvent* event) {
    QCheckBox::leaveEvent(event);
    update();
}

bool TRzCheckBox::hitButton(const QPoint& pos) const {
    // A click anywhere on the widget, caption included, toggles the box.
    return rect().contains(pos);
}

void TRzCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    constexpr int box = 13;
    // The 13-pixel box is centred vertically when CenterCaption is set, so a height of 21 gives
    // top 4; otherwise it sits one pixel from the top.
    const int top = CenterCaption ? (height() - box) / 2 : 1;
    const QRect boxRect(0, top, box, box);
    p.fillRect(boxRect, isEnabled() ? QColor(Qt::white) : palette().color(QPalette::Window));
    p.setPen(ToQColor(FrameColor));
    p.drawRect(boxRect.adjusted(0, 0, -1, -1));
    if (Hot()) {
        p.setPen(QPen(ToQColor(HighlightColor), 2));
        // The highlight is drawn inside the frame, inset by 2 pixels.
        p.drawRect(boxRect.adjusted(2, 2, -2, -2));
    }
    if (isChecked()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ToQColor(FrameColor), 2));
        // The tick's points are offsets from the box's top, so the tick moves with the box.
        const QPointF mark[] = {{3.0, top + 6.5}, {5.5, top + 9.5}, {10.0, top + 3.5}};
        p.drawPolyline(mark, 3);
        // Antialiasing is switched back off before the caption and focus frame are drawn.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // The caption starts 4 pixels after the box, at x = 17.
    const QRect textRect(box + 4, 0, width() - box - 4, height());
    p.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::PlaceholderText));
    const int vertical = CenterCaption ? Qt::AlignVCenter : Qt::AlignTop;
    p.drawText(textRect, Qt::AlignLeft | vertical | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus frame surrounds only the caption's text, widened by one pixel on each side.
        option.rect = p.boundingRect(textRect, Qt::AlignLeft | vertical, text()).adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

TCheckBox::TCheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent) {}

TRadioButton::TRadioButton(QWidget* parent, const QString& caption) : QRadioButton(caption, parent) {}

TGroupBox::TGroupBox(QWidget* parent, const QString& caption) : QGroupBox(caption, parent) {}

TTabSheet::TTabSheet(QWidget* parent) : QWidget(parent) {}

TPageControl::TPageControl(QWidget* parent) : QStackedWidget(parent) {}

TTabSheet* TPageControl::AddPage(const char* name) {
    auto* page = new TTabSheet(this);
    page->setObjectName(QString::fromLatin1(name));
    addWidget(page);
    return page;
}

TTabSheet* TPageControl::ActivePage() const {
    // Returns null when no page is current or the current widget is not a TTabSheet.
    return qobject_cast<TTabSheet*>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet* page) {
    setCurrentWidget(page);
}

TImageList::TImageList(QObject* owner, std::vector<QPixmap> pictures)
    : QObject(owner), FPictures(std::move(pictures)) {}

QPixmap TImageList::Picture(int index) const {
    // An index out of range gives a null pixmap, so the button shows no picture.
    return index >= 0 && index < Count() ? FPictures[static_cast<size_t>(index)] : QPixmap();
}

TRzBitBtn::TRzBitBtn(QWidget* parent, const QString& caption, const TImageList* images, int imageIndex,
                     int disabledIndex)
    : QToolButton(parent) {
    setText(caption);
    setToolTip(caption);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    QIcon icon;
    // images is dereferenced and must not be null.
    icon.addPixmap(images->Picture(imageIndex), QIcon::Normal);
    icon.addPixmap(images->Picture(disabledIndex), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(16, 16));
    setAttribute(Qt::WA_Hover);
}

void TRzBitBtn::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    update();
}

void TRzBitBtn::leaveEvent(QEvent* event) {
    QToolButton::leaveEvent(event);
    update();
}

void TRzBitBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(Color));
    // The frame appears only while the pointer is over the button or it is pressed.
    if (underMouse() || isDown()) {
        p.setPen(ToQColor(FrameColor));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QPixmap picture = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // While pressed, the picture moves one pixel right and down: a 16-pixel picture in a 22-pixel
    // button sits at 3, or at 4 when down.
    const int shift = isDown() ? 1 : 0;
    p.drawPixmap((width() - picture.width()) / 2 + shift, (height() - picture.height()) / 2 + shift, picture);
}

TRzCheckList::TRzCheckList(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    QPalette pal = palette();
    // The list's background takes the page colour, and its selection takes the highlight colour.
    pal.setColor(QPalette::Base, ToQColor(SetFrmLook::PageColor));
    pal.setColor(QPalette::Highlight, ToQColor(HighlightColor));
    setPalette(pal);
    setFrameShape(QFrame::NoFrame);
}

void TRzCheckList::AddItem(const QString& caption) {
    auto* item = new QListWidgetItem(caption, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Each row is 17 pixels high; a width of 0 leaves the width to the view, which with uniform
    // sizes assumes the same height for every row.
    item->setSizeHint(QSize(0, 17));
}

}  // namespace setdlg
