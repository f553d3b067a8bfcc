"""The texts of the sign-in, menu, lobby, room, store and settings screens, in English and Korean.

LAYOUT_TEXTS are the layouts' captions (English → Korean; the string tables key them by the
Korean text). CODE_TEXTS are the texts the code of those screens sets itself, popup titles and
messages among them (English, their own key → Korean). FORMATS are captions with a number in
them: English format → Korean format, {0} filled in by the layout or the code.
"""

LAYOUT_TEXTS = {
    # Sign-in and sign-up.
    "Roll, build, trade - with friends": "굴리고, 짓고, 거래하고 - 친구와 함께",
    "Social Login": "소셜 로그인", "Guest Login": "게스트 로그인", "Guest code": "게스트 코드",
    "OK": "확인", "Cancel": "취소", "Create your player": "내 플레이어 만들기", "Nickname": "닉네임",
    "Pick a starting character": "처음 함께할 캐릭터를 고르세요", "Start": "시작",
    # Lobby, new room, ready room.
    "Rooms": "방 목록", "Create room": "방 만들기", "Quick start": "빠른 시작", "Back": "뒤로",
    "Join": "입장", "Create a room": "새 방 만들기", "Title": "방 제목", "Stake": "판돈",
    "Players": "인원", "Create": "만들기", "Wait...": "대기 중...", "Ready room": "대기실",
    "Leave": "떠나기", "Ready": "준비",
    # Main menu.
    "Ranking": "랭킹", "Mission": "미션", "AD": "광고", "Chat": "채팅", "Play": "게임 시작",
    "Characters": "캐릭터", "Store": "상점", "Friends": "친구",
    # Common popup and loading.
    "Yes": "예", "No": "아니요", "Loading...": "불러오는 중...",
    # Store, characters, friends, settings.
    "Coins": "코인", "Gems": "보석", "Get": "받기", "SOLD": "보유 중", "Close": "닫기",
    "My characters": "내 캐릭터", "Tap a character to make it your main one": "캐릭터를 누르면 대표 캐릭터가 됩니다",
    "Settings": "설정", "Sound": "소리", "Notices": "알림 받기", "On": "켜기", "Off": "끄기",
    "Privacy policy": "개인정보 처리방침",
}

CODE_TEXTS = {
    # The game's name, and signs the layouts draw as letters (the close cross, the list's arrow).
    "VELMOR": "VELMOR", "X": "X", "v": "v",
    # Popup titles.
    "Notifications": "알림", "Error": "오류", "Info": "안내", "Login Error": "로그인 오류",
    # The guest code's checks.
    "The characters should be 11 digit numbers": "숫자 11자리를 입력하세요",
    "Enter only 0~9 digit numbers": "0~9 숫자만 입력하세요",
    # The ready room's status lines.
    "Waiting for player...": "다른 플레이어를 기다리는 중...", "Waiting for the start...": "방장의 시작을 기다리는 중...",
    # What the menu's and top bar's buttons not yet open say.
    "Ranking": "랭킹", "Mission": "미션", "Chat": "채팅", "Dice": "주사위", "MailBox": "우편함", "Shop": "상점",
    "Character Infomation": "캐릭터 정보",
    # The ready room's empty seat.
    "Wait...": "대기 중...",
}

FORMATS = {
    "LV.{0}": "LV.{0}", "{0} Gems": "보석 {0}개", "{0} Coins": "{0} 코인",
}
