// The two dialogs of the card window: the convention code editor of an item
// and the font dialog of "New Font".
#include "gui/CardDialogs.h"

#include "conventions/CardEditing.h"
#include "gui/CardText.h"
#include "gui/Screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>

#include <algorithm>

namespace tw::gui {

namespace cv = conventions;

// Builds the fields but leaves them empty; FormActivate has to run before the dialog shows the
// item's code and options.
TConventionCodeEditor::TConventionCodeEditor(const std::string& code, char kind,
                                             const std::string& text, QWidget* parent)
    : QDialog(parent), ItemCode(code), ItemKind(kind), ItemText(text) {
    setWindowTitle(QStringLiteral("Bridge Convention Code Editor"));
    auto* form = new QFormLayout(this);
    CCEdit = new QLineEdit(this);
    CCEdit->setObjectName(QStringLiteral("CCEdit"));
    CCEdit->setMaxLength(4);
    form->addRow(QStringLiteral("Convention Code"), CCEdit);
    // Qt emits editingFinished on Enter or when the field loses focus, not on setText, so
    // CCEditExit can rewrite the field without calling itself again.
    connect(CCEdit, &QLineEdit::editingFinished, this, [this] { CCEditExit(); });
    for (std::size_t n = 0; n < Edits.size(); ++n) {
        Edits[n] = new QLineEdit(this);
        Edits[n]->setObjectName(QStringLiteral("Edit%1").arg(n + 1));
        Edits[n]->setMinimumWidth(320);
        form->addRow(QStringLiteral("Option %1").arg(n + 1), Edits[n]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Loads the fields from ItemCode and ItemText. Typed options are not written back to ItemText, so
// a second call replaces them with the stored ones unless the caller has updated it.
// CodeEditorFields must supply at least nine entries, one for each edit.
void TConventionCodeEditor::FormActivate() {
    CCEdit->setText(ToQString(ItemCode));
    CCEdit->setFocus();
    const auto fields = cv::CodeEditorFields(ItemKind, ItemText);
    for (std::size_t n = 0; n < Edits.size(); ++n)
        Edits[n]->setText(CardTextToQString(fields[n], false));
}

// Passes the typed code through EditedCode and shows the result, so the field and ItemCode agree.
// ItemCode changes at this point, before OK or Cancel is known; a caller should check the dialog's
// result before using it.
void TConventionCodeEditor::CCEditExit() {
    ItemCode = cv::EditedCode(FromQString(CCEdit->text()));
    CCEdit->setText(ToQString(ItemCode));
}

// Reads the nine edits as they stand and converts them back to the card's bytes, the reverse
// direction of the conversion in FormActivate. Entry 0 holds "Option 1".
std::array<std::string, 9> TConventionCodeEditor::Fields() const {
    std::array<std::string, 9> fields;
    for (std::size_t n = 0; n < Edits.size(); ++n)
        fields[n] = CardTextFromQString(Edits[n]->text());
    return fields;
}

CardFontDialog::CardFontDialog(const QFont& font, cv::CardColour colour, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Font"));
    auto* form = new QFormLayout(this);
    Family = new QFontComboBox(this);
    Family->setCurrentFont(font);
    form->addRow(QStringLiteral("Font"), Family);
    Size = new QSpinBox(this);
    Size->setRange(5, 36);
    // A font sized in pixels reports a point size of -1 and starts at 9. The range also clamps: a
    // 48-point font shows as 36, and SelectedFont then returns 36 even if the user leaves the size
    // alone.
    Size->setValue(font.pointSize() > 0 ? font.pointSize() : 9);
    form->addRow(QStringLiteral("Size"), Size);
    Bold = new QCheckBox(QStringLiteral("Bold"), this);
    Bold->setChecked(font.bold());
    Italic = new QCheckBox(QStringLiteral("Italic"), this);
    Italic->setChecked(font.italic());
    Underline = new QCheckBox(QStringLiteral("Underline"), this);
    Underline->setChecked(font.underline());
    StrikeOut = new QCheckBox(QStringLiteral("Strikeout"), this);
    StrikeOut->setChecked(font.strikeOut());
    auto* styles = new QHBoxLayout;
    for (QCheckBox* b : {Bold, Italic, Underline, StrikeOut})
        styles->addWidget(b);
    form->addRow(QStringLiteral("Style"), styles);
    Colour = new QComboBox(this);
    // The order must match the numeric values of CardColour, because the list index is cast to
    // that type for the swatch here and for the result in SelectedColour. Moving a name alone
    // would label a swatch with the wrong colour.
    static constexpr const char* Names[16] = {
        "Black", "Aqua",   "Fuchsia", "Lime",  "Maroon", "Navy",  "Olive", "Purple",
        "Red",   "Silver", "Teal",    "White", "Yellow", "Green", "Blue",  "Gray"};
    for (int c = 0; c < 16; ++c) {
        QPixmap swatch(14, 14);
        swatch.fill(CardQColor(static_cast<cv::CardColour>(c)));
        Colour->addItem(QIcon(swatch), QString::fromLatin1(Names[c]));
    }
    Colour->setCurrentIndex(static_cast<int>(colour));
    form->addRow(QStringLiteral("Colour"), Colour);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Starts from the family box's font and overwrites size and styles from the other controls, so
// these decide the result whatever that font carried.
QFont CardFontDialog::SelectedFont() const {
    QFont font = Family->currentFont();
    font.setPointSize(Size->value());
    font.setBold(Bold->isChecked());
    font.setItalic(Italic->isChecked());
    font.setUnderline(Underline->isChecked());
    font.setStrikeOut(StrikeOut->isChecked());
    return font;
}

cv::CardColour CardFontDialog::SelectedColour() const {
    // A combo box without a selection reports -1; max turns that into 0, the first colour in the
    // list, so the cast never sees a negative index.
    return static_cast<cv::CardColour>(std::max(0, Colour->currentIndex()));
}

} // namespace tw::gui
