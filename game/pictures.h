// Object numbers of the game's pictures, loaded once by GameInit (0 when a
// picture failed to load: drawing it then shows nothing).
#pragma once

extern int MapChips;
extern int FireballPicture;
extern int BorderPicture;
extern int ShadowPicture;
extern int ItemPicture;
extern int BlowPictureVertical;   // brawler/prowler blow effect, upward and downward
extern int BlowPictureSide;       // the same, sideways
extern int ArrowPicture;
extern int ArcherPicture;
extern int SentryPicture;
extern int BrawlerPicture;
extern int ProwlerPicture;
extern int RoarPicture;
extern int DragonShadowPicture;
extern int DragonHeadPicture;
extern int DragonBodyPicture;
extern int PlayerPicture;
extern int CompanionPicture[3];
extern int CompanionEffectPicture;
