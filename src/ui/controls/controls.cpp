/*
 * Ties each kind name to the script class that serves it, and holds the sound helper shared by
 * controls that play a Property's file.
 */
#include "ui/controls/controls.h"

#include "game/game.h"
#include "ui/controls/buttons.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_box.h"
#include "ui/controls/radio_buttons.h"
#include "ui/controls/sliders.h"
#include "ui/controls/tree_view.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterControls(ScriptRegistry& registry) {
  // The string is what layouts refer to, so a class can be renamed freely, but a changed string no
  // longer matches layouts using the old one.
  registry.RegisterControl<Button>("button");
  registry.RegisterControl<SteerButton>("steerbutton");
  registry.RegisterControl<CheckBox>("checkbox");
  registry.RegisterControl<RadioButton>("radiobutton");
  registry.RegisterControl<MRadioButton>("mradiobutton");
  registry.RegisterControl<GroupBox>("groupbox");
  registry.RegisterControl<ListBoxH>("listboxh");
  registry.RegisterControl<ListBoxV>("listboxv");
  registry.RegisterControl<ListButton>("listbutton");
  registry.RegisterControl<ScrollBarV>("scrollbarv");
  registry.RegisterControl<Slider>("slider");
  registry.RegisterControl<StaticLabel>("static");
  registry.RegisterControl<LocalizedString>("localizedstring");
  registry.RegisterControl<TypesetStatic>("typesetstatic");
  registry.RegisterControl<TreeControl>("treecontrol");
  registry.RegisterControl<TreeItem>("treeitem");
}

// An empty name means silence; the radio buttons rely on this, as their "sound" Property starts
// empty.
void PlaySoundProperty(Game& game, std::string_view file) {
  if (!file.empty()) game.platform.sound.Play(file, false);
}

}  // namespace tarvik
