#pragma once
// The two dialogs of the convention card window: the convention code editor
// of an item and the font dialog of "New Font".
#include "conventions/CardItem.h"

#include <QDialog>
#include <QFont>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;

namespace tw::gui {

// "Bridge Convention Code Editor": the code of an item and, for a pick list,
// its nine options.
class TConventionCodeEditor : public QDialog {
    Q_OBJECT
public:
    TConventionCodeEditor(const std::string& code, char kind, const std::string& text,
                          QWidget* parent);
    void FormActivate();
    void CCEditExit();

    QLineEdit* CCEdit = nullptr;
    std::array<QLineEdit*, 9> Edits{};
    std::string ItemCode;
    char ItemKind = 'L';
    std::string ItemText;
    // The fields as the card's bytes.
    std::array<std::string, 9> Fields() const;
};

// The font dialog of "New Font": name, size, style, effects and the sixteen
// card colours.
class CardFontDialog : public QDialog {
    Q_OBJECT
public:
    CardFontDialog(const QFont& font, conventions::CardColour colour, QWidget* parent);
    QFont SelectedFont() const;
    conventions::CardColour SelectedColour() const;

    QFontComboBox* Family = nullptr;
    QSpinBox* Size = nullptr;
    QCheckBox* Bold = nullptr;
    QCheckBox* Italic = nullptr;
    QCheckBox* Underline = nullptr;
    QCheckBox* StrikeOut = nullptr;
    QComboBox* Colour = nullptr;
};

} // namespace tw::gui
