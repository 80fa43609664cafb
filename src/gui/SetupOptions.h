#pragma once
// "Preferences": the seats the user plays and sees, whose alerts are shown,
// the scoring method, the suit order, the thinking time, the card back and
// its colour, the card faces' red suits and the four screen colours. The
// screen colours, the card faces and the back colour act at once; the rest
// is stored on OK.
#include "deal/ProgramFolder.h"
#include "gui/MyCard.h"
#include "table/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <array>
#include <functional>
#include <optional>

namespace tw {
class GameState;
} // namespace tw

namespace tw::gui {

class TSetupOptions : public QDialog {
    Q_OBJECT
public:
    // Runs a colour dialog: the chosen colour, or nothing when cancelled.
    using ColourChooser = std::function<std::optional<QColor>(const QColor& initial)>;
    // Runs the custom colours window on the four colours: true on OK.
    using CustomColoursRunner = std::function<bool(std::array<std::uint32_t, 4>& colours)>;

    TSetupOptions(GameState& state, CardImages& images, const table::PreferenceChoices& choices,
                  QWidget* parent = nullptr);
    void SetColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }
    void SetCustomColoursRunner(CustomColoursRunner runner) { custom_ = std::move(runner); }

    void FormActivate(const table::PreferenceChoices& choices);
    void SkillSlideChange();
    void CardBackChange();
    void NewColorButtonClick();
    void CustomButtonClick();
    void StdColorButtonClick();
    void DarkButtonClick();
    void LightCardsClick();
    void DarkCardsClick();
    // The choices as the controls now hold them.
    table::PreferenceChoices SaveData() const;

    QCheckBox* Box(int n) const { return boxes_.at(static_cast<std::size_t>(n - 1)); } // CB1..CB10
    QGroupBox* HandsYouPlay() const { return play_; }
    QGroupBox* HandsYouSee() const { return see_; }
    QScrollBar* SkillSlide() const { return skillSlide_; }
    QLabel* SkillLevel() const { return skillLevel_; }
    QComboBox* CardBack() const { return cardBack_; }
    QPushButton* Button(const QString& name) const;
    TMyCard* MyCard() const { return myCard_; }
    TMyCard* CardFront() const { return cardFront_; }
    QRadioButton* Scoring(int n) const { return scoring_.at(static_cast<std::size_t>(n)); }
    QRadioButton* Order(int n) const { return order_.at(static_cast<std::size_t>(n)); }

signals:
    // The card faces changed colour: every card is to be redrawn.
    void CardFacesChanged();

private:
    void Recolour();
    void RedrawSamples();
    QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                            const QString& hint, QRect geometry);

    GameState& state_;
    CardImages& images_;
    ColourChooser chooser_;
    CustomColoursRunner custom_;
    std::array<QCheckBox*, 10> boxes_{};
    QGroupBox* play_ = nullptr;
    QGroupBox* see_ = nullptr;
    std::array<QRadioButton*, 3> scoring_{};
    std::array<QRadioButton*, 2> order_{};
    QScrollBar* skillSlide_ = nullptr;
    QProgressBar* skillBar_ = nullptr;
    QLabel* skillLevel_ = nullptr;
    QComboBox* cardBack_ = nullptr;
    TMyCard* myCard_ = nullptr;
    TMyCard* cardFront_ = nullptr;
    std::vector<QPushButton*> buttons_;
    TColor backColour_ = 0;
    int faceStyle_ = 0;
};

} // namespace tw::gui
